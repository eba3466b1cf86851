#pragma once
// Every file the generator writes, by its path under the source tree.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

struct OutputFile {
  QString path;  // relative to the source tree, e.g. "lensdeck/pictures/frame.gif"
  QByteArray bytes;
};

// The slide of `section`, coded as the section says.
QByteArray EncodeSlide(int section, const QImage& art);

std::vector<OutputFile> AllPictures();

// Every section's slide, three to a row, for reviewing the artwork.
QImage ContactSheet();
