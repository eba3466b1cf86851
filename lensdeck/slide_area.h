#pragma once
// The slide display area: shows the slide picture it was last given, 1:1 at its top-left corner.
// Without a picture it paints nothing, so what lies beneath shows through.
#include <QString>
#include <QWidget>
#include <memory>

#include "slide_picture.h"

class SlideArea : public QWidget {
 public:
  explicit SlideArea(QWidget* parent);

  // The previous picture and its pixels are freed at once; the new one decodes when first painted.
  // The area takes the picture's size, keeping its left and top.
  void SetPicture(std::unique_ptr<SlidePicture> picture);
  const SlidePicture* picture() const { return picture_.get(); }
  // For a slide whose header cannot be read: the area shows nothing and the fault is reported.
  void ShowUnreadable(const QString& fault);

  // Paint events that drew a slide (for measurements).
  int slide_paints() const { return slide_paints_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void ReportFault(const QString& text);

  std::unique_ptr<SlidePicture> picture_;
  bool failed_ = false;  // the current picture could not be decoded
  int slide_paints_ = 0;
};
