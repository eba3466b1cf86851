#pragma once
// The frame picture as the window draws it.
#include <QImage>

// The GIF's current frame at its natural size. With `transparent` on, every pixel of the frame's
// transparent colour is see-through; without it, or when the frame has no transparent colour, the
// picture is opaque and those pixels keep their colour (black). Throws DecodeError.
QImage FramePicture(bool transparent);
