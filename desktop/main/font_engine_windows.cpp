#include "font_engine.h"

#include <QByteArrayView>
#include <QtGlobal>

void UseLessonFontEngine() {
  // A platform named in the environment is the user's choice and stays.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "windows:fontengine=gdi");
}
