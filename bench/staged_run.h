#pragma once
// A program's own start after its application object exists, with the stages marked
// (stage_clock.h): what the program's main block does, the first paint of the control named
// `content` counting as the content's.
#include <QApplication>
#include <QIcon>
#include <QString>
#include <memory>

#include "main_block.h"
#include "stage_clock.h"
#include "toolkit_translation.h"

template <class Form>
int RunWithStages(QApplication& application, const QString& content, QIcon (*make_icon)()) {
  MarkStage("toolkit_ready");
  StageWatch watch(content);
  application.installEventFilter(&watch);
  UseStyleColours();
  InstallToolkitTranslation();
  std::unique_ptr<QWidget> form = std::make_unique<Form>();
  MarkStage("window_built");
  form->setWindowIcon(make_icon());
  MarkStage("icon_set");
  return RunMainWindow(std::move(form));
}
