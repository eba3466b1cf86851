#pragma once
// An image control: draws its picture at its own top-left corner at the picture's natural size,
// never stretched or centred. Pixels with alpha leave what lies beneath them showing.
#include <QImage>
#include <QWidget>

class ImageBox : public QWidget {
 public:
  explicit ImageBox(QWidget* parent);

  // With auto-size on, the box takes the size of every non-empty picture it is given, keeping its
  // left and top.
  void SetAutoSize(bool on) { auto_size_ = on; }
  void SetPicture(QImage picture);
  const QImage& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  bool auto_size_ = false;
};
