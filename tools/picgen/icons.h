#pragma once
// The programs' icons: a small telescope for the lesson viewer, a ladder of tiles for the
// exercise, drawn at each size the desktop asks for.
#include <QByteArray>
#include <QImage>
#include <array>

namespace icons {

inline constexpr std::array<int, 6> kSizes = {16, 32, 48, 64, 128, 256};
// The sizes the programs carry for their window icon. Window managers draw it at taskbar and
// switcher sizes; a desktop that shows a program larger takes the installed icon of its menu
// entry, which has every size. Leaving out 256 leaves out 73 % of its bytes, which the window
// system would be handed at every start.
inline constexpr std::array<int, 5> kWindowIconSizes = {16, 32, 48, 64, 128};

QImage DrawLensdeckIcon(int size);
QImage DrawSizeladderIcon(int size);

// A PNG file, written without time stamps or text chunks.
QByteArray Png(const QImage& image);
// The pixels of a PNG icon as the programs carry them for their window icon, in the form the
// toolkit hands to the X window system, so that nothing is decoded or converted at start: one
// 32-bit word a pixel, 0xAARRGGBB, not premultiplied, stored little-endian (blue, green, red and
// alpha bytes), rows top to bottom.
QByteArray Argb(const QByteArray& png);
// A Windows icon file holding one PNG image a size, smallest first.
QByteArray Ico(QImage (*draw)(int size));

}  // namespace icons
