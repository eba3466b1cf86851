#include "slide_area.h"

#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <exception>

#include "banded_drawing.h"
#include "fault_message.h"

SlideArea::SlideArea(QWidget* parent) : QWidget(parent) {}

void SlideArea::SetPicture(std::unique_ptr<SlidePicture> picture) {
  picture_ = std::move(picture);
  failed_ = false;
  if (picture_ != nullptr && !picture_->size().isEmpty()) resize(picture_->size());
  // A slide is opaque and covers the whole area, so nothing beneath it needs painting first.
  setAttribute(Qt::WA_OpaquePaintEvent, picture_ != nullptr && picture_->size() == size());
  update();
}

void SlideArea::ShowUnreadable(const QString& fault) {
  SetPicture(nullptr);
  ReportFault(fault);
}

void SlideArea::paintEvent(QPaintEvent* event) {
  if (picture_ == nullptr || failed_) return;
  try {
    const QImage& image = picture_->Image();
    QPainter painter(this);
    DrawInBands(painter, image, event->region());
    ++slide_paints_;
  } catch (const std::exception& fault) {
    // A picture that cannot be decoded is reported once, not on every repaint, and the area
    // stays empty until another slide is shown.
    failed_ = true;
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    update();  // what lies beneath shows through again
    ReportFault(QString::fromUtf8(fault.what()));
  }
}

void SlideArea::ReportFault(const QString& text) {
  // A modal box must not open inside a paint event: it is shown once the paint is over.
  QMetaObject::invokeMethod(
      this, [this, text] { ShowFaultMessage(window(), text); }, Qt::QueuedConnection);
}
