#pragma once
// The help panel: a group box that keeps its own colour inside its frame. Some styles (Fusion
// among them) lay a faint tint over a group box's inside together with the frame; this one draws
// the frame's lines alone.
#include <QGroupBox>

class PanelBox : public QGroupBox {
 public:
  explicit PanelBox(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
