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

// The slides' coding: slides 0 to 4 progressive at quality 65 with tables made for the file,
// slide 5 baseline at quality 90 with the example tables.
QByteArray EncodeSlide(int index, const QImage& art);

std::vector<OutputFile> AllPictures();

// All six slides side by side in two rows of three, for reviewing the artwork.
QImage ContactSheet();
