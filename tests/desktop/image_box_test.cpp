// The image control's drawing on the offscreen platform: the pixels of a picture with see-through
// pixels, over any part of it, and the thread it is drawn on.
#include "image_box.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>
#include <QRegion>
#include <filesystem>
#include <iterator>
#include <vector>

#include "offscreen_app.h"

namespace {

const QRgb kUnder = qRgb(255, 0, 255);      // the parent's colour, seen through the picture
const QRgb kUntouched = qRgb(0, 255, 255);  // the target before drawing, outside the drawn region
// Like the frame's: one see-through entry; and the same colours all opaque.
const std::vector<QRgb> kTable = {qRgba(0, 0, 0, 0), qRgb(200, 30, 40), qRgb(20, 160, 60),
                                  qRgb(10, 20, 230), qRgb(250, 250, 250)};
const std::vector<QRgb> kOpaqueTable = {qRgb(90, 90, 0), qRgb(200, 30, 40), qRgb(20, 160, 60),
                                        qRgb(10, 20, 230), qRgb(250, 250, 250)};

int IndexAt(int x, int y) { return (x * 7 + y * 13 + x / 17) % static_cast<int>(kTable.size()); }

// An 8-bit picture with every entry of `table` in use in every part of it.
QImage Picture(int width, int height, const std::vector<QRgb>& table = kTable) {
  QImage picture(width, height, QImage::Format_Indexed8);
  picture.setColorTable(QList<QRgb>(table.begin(), table.end()));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.setPixel(x, y, static_cast<uint>(IndexAt(x, y)));
  return picture;
}

// A parent of the picture's size in kUnder, the image box on it at 0,0.
struct Scene {
  explicit Scene(const QImage& picture) {
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, kUnder);
    parent.setPalette(palette);
    parent.setAutoFillBackground(true);
    parent.resize(picture.size());
    box->SetAutoSize(true);
    box->SetPicture(picture);
  }
  // The scene drawn over a target in kUntouched, only within `region`, each pixel in its place.
  QImage Draw(const QRegion& region) {
    QImage target(parent.size(), QImage::Format_RGB32);
    target.fill(kUntouched);
    parent.render(&target, region.boundingRect().topLeft(), region);
    return target;
  }
  QApplication& application = OffscreenApp();  // before the first widget
  QWidget parent;
  ImageBox* box = new ImageBox(&parent);
};

int ThreadsOfThisProcess() {
  const std::filesystem::directory_iterator tasks("/proc/self/task");
  return static_cast<int>(std::distance(begin(tasks), end(tasks)));
}

class ImageBoxColoursTest : public testing::TestWithParam<const std::vector<QRgb>*> {};

TEST_P(ImageBoxColoursTest, DrawsEveryPixelOfTheRegionOnceAndNothingElse) {
  constexpr int kWidth = 301, kHeight = 263;  // rows that fill no whole number of bands
  const std::vector<QRgb>& table = *GetParam();
  Scene scene(Picture(kWidth, kHeight, table));
  const QRect all(0, 0, kWidth, kHeight);
  struct Case {
    const char* name;
    QRegion region;
  };
  const Case cases[] = {
      {"whole picture", QRegion(all)},
      {"a frame around a window", QRegion(all).subtracted(QRect(6, 63, 280, 190))},
      {"one row", QRegion(QRect(0, 130, kWidth, 1))},
      {"scattered rectangles", QRegion(QRect(3, 0, 40, 200))
                                   .united(QRect(100, 64, 50, 129))
                                   .united(QRect(200, 127, 101, 136))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage drawn = scene.Draw(c.region);
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const QRgb colour = table[static_cast<std::size_t>(IndexAt(x, y))];
        const QRgb expected = !c.region.contains(QPoint(x, y)) ? kUntouched
                              : qAlpha(colour) == 0            ? kUnder
                                                               : colour;
        wrong += drawn.pixel(x, y) != expected;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(SeeThroughAndOpaque, ImageBoxColoursTest,
                         testing::Values(&kTable, &kOpaqueTable));

// The toolkit's raster engine would hand a large blend of an 8-bit picture to its pool of worker
// threads. (Run in a process of its own, as CTest does, so that no earlier drawing has started
// them already.)
TEST(ImageBoxTest, DrawsAFrameSizedPictureWithoutStartingThreads) {
  Scene scene(Picture(1067, 670));
  const int before = ThreadsOfThisProcess();
  const QImage drawn = scene.Draw(QRegion(scene.parent.rect()));
  EXPECT_EQ(drawn.pixel(1, 0), kTable[static_cast<std::size_t>(IndexAt(1, 0))]);
  EXPECT_EQ(ThreadsOfThisProcess(), before);
}

}  // namespace
