#pragma once
// The lesson window: the frame picture, the title line, the slide area, a button with its
// indicator strip for each section and the exit button. It performs the section logic's view
// operations and holds the display switched for its lifetime.
#include <QWidget>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "lesson_sections.h"
#include "lesson_view.h"
#include "saved_display_size.h"
#include "slide_picture.h"

class ImageBox;
class QLabel;
class QPushButton;
class ShapeBox;
class SlideArea;

class LessonWindow : public QWidget, public LessonView {
 public:
  // The buttons in the order Tab visits them: the sections from left to right, then «выход».
  using TabOrder = std::array<QPushButton*, kSectionCount + 1>;

  // Builds every control, switches the display and shows section 0. The window is still hidden.
  LessonWindow();
  // Hides the window and restores the display before any control is freed.
  ~LessonWindow() override;

  // LessonView.
  void SetIndicatorColour(int section, IndicatorColour colour) override;
  void ShowSlide(int section) override;
  void SetTitle(std::string_view title) override;
  void CloseWindow() override;

  QPushButton* section_button(int section) const { return section_buttons_.at(section); }
  ShapeBox* indicator(int section) const { return indicators_.at(section); }
  ImageBox* frame() const { return frame_; }
  QLabel* title() const { return title_; }
  SlideArea* slide_area() const { return slide_area_; }
  // The compressed bytes of a section's slide, held for the whole run.
  std::span<const std::uint8_t> held_slide(int section) const { return held_slides_.at(section); }

  TabOrder TabChain() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Tab and Shift+Tab: the first one lets the buttons take the focus from the keyboard.
  bool focusNextPrevChild(bool next) override;

 private:
  void CreateControls();
  // Saves and switches the display, sizes the window for it and shows section 0 with its title.
  void SwitchDisplayAndStart();

  LessonSections sections_{*this};
  SavedDisplaySize saved_display_size_;
  SlideDecoding slide_decoding_;
  std::array<QPushButton*, kSectionCount> section_buttons_{};
  std::array<ShapeBox*, kSectionCount> indicators_{};
  std::array<std::span<const std::uint8_t>, kSectionCount> held_slides_;
  QPushButton* exit_button_ = nullptr;
  ImageBox* frame_ = nullptr;
  QLabel* title_ = nullptr;
  SlideArea* slide_area_ = nullptr;
  bool shown_before_ = false;
};
