#pragma once
// The lesson window: the frame picture, the title line, the slide area, six section buttons with
// their indicator strips and the exit button. It performs the section logic's view operations and
// holds the display switched for its lifetime.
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

class TForm1 : public QWidget, public LessonView {
 public:
  // Builds every control of the definition, then runs FormCreate. The window is still hidden.
  TForm1();
  // Hides the window and runs FormDestroy before any control is freed.
  ~TForm1() override;

  // Save and switch the display, size the window, show slide 0 with its title.
  void FormCreate();
  // Restore the saved display size.
  void FormDestroy();

  // LessonView.
  void SetIndicatorColour(int indicator, IndicatorColour colour) override;
  void ShowSlide(int holder) override;
  void SetTitle(std::string_view title) override;
  void CloseWindow() override;

  // The controls, by the names of the definition.
  QPushButton* SpeedButton(int number) const { return speed_buttons_.at(number - 1); }
  ShapeBox* Shape(int indicator) const { return shapes_.at(indicator); }
  ImageBox* Image_main = nullptr;
  QLabel* Label1 = nullptr;
  SlideArea* Image_pics = nullptr;
  // The hidden holders Image0 to Image5: the six slides' compressed bytes, held for the whole run.
  std::span<const std::uint8_t> Image(int holder) const { return holders_.at(holder); }

  const SavedDisplaySize& saved_display_size() const { return saved_display_size_; }

  // The buttons in the order Tab visits them: the six sections from left to right, then «выход».
  std::array<QPushButton*, 7> TabChain() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Tab and Shift+Tab: the first one lets the buttons take the focus from the keyboard.
  bool focusNextPrevChild(bool next) override;

 private:
  void CreateControls();

  LessonSections sections_{*this};
  SavedDisplaySize saved_display_size_;
  SlideDecoding slide_decoding_;
  std::array<QPushButton*, 7> speed_buttons_{};  // SpeedButton1 to SpeedButton7
  std::array<ShapeBox*, 6> shapes_{};            // Shape_0 to Shape_5
  std::array<std::span<const std::uint8_t>, 6> holders_;
  bool shown_before_ = false;
};

// The one window, set as soon as the window object exists and before its controls are built.
extern TForm1* Form1;
