/*
 * Passes the program's command and desktop entry to Qt's static setters, decoding both as UTF-8.
 */
#include "program_identity.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>

void NameProgramForDesktop(const ProgramIdentity& program) {
  QCoreApplication::setApplicationName(QString::fromUtf8(program.command));
  QGuiApplication::setDesktopFileName(QString::fromUtf8(program.desktop_entry));
}
