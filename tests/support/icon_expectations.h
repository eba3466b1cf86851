#pragma once
// A program's window icon against the PNG icons committed beside it: the five sizes from 16 to 128
// (the 256 one is only installed), each the same pixels as the PNG file shows them.
#include <gtest/gtest.h>

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <cstddef>
#include <cstring>

inline void ExpectIconIsThePngs(const QIcon& icon, const QString& png_prefix) {
  ASSERT_EQ(icon.availableSizes().size(), 5);
  for (const int size : {16, 32, 48, 64, 128}) {
    SCOPED_TRACE(size);
    QPixmap png;
    ASSERT_TRUE(png.load(png_prefix + QString::number(size) + QStringLiteral(".png"), "PNG"));
    const QPixmap shown = icon.pixmap(QSize(size, size));
    ASSERT_EQ(shown.size(), QSize(size, size));
    // Compared in one format, byte for byte: the pixels, not how they are laid out.
    const QImage expected = png.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage actual = shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(actual.sizeInBytes(), expected.sizeInBytes());
    EXPECT_EQ(std::memcmp(actual.constBits(), expected.constBits(),
                          static_cast<std::size_t>(expected.sizeInBytes())),
              0);
  }
}
