// Another program on the pupil's desktop, for the end-to-end tests: a borderless window over the
// whole screen, beneath the program under test, that owns the clipboard and the selection with
// what it is told, reads the clipboard back, and starts drags from itself. It takes one command
// a line on its standard input and answers each with one line:
//
//   clipboard|selection none             nobody owns it any more (as just after a log-in)
//   clipboard|selection text FILE        the UTF-8 text of FILE, as text/plain
//   clipboard html FILE                  the HTML in FILE, and no plain text beside it
//   clipboard image                      a small picture, and nothing else
//   read FILE                            the clipboard's plain text into FILE
//   drag text FILE | drag file PATH      the next press on this window drags that text or file
//   dropped                              how the last drag ended: none, ignore, copy, move, link
//
// The answer is "ok" (for "dropped" the result), or "error: ..." for a command it cannot do.
#include <unistd.h>
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QSocketNotifier>
#include <QTextStream>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <string>

namespace {

QString ReadText(const QString& path, bool* ok) {
  QFile file(path);
  *ok = file.open(QIODevice::ReadOnly);
  return QString::fromUtf8(file.readAll());
}

class OtherProgram : public QWidget {
 public:
  OtherProgram() {
    setWindowTitle(QStringLiteral("other program"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setGeometry(QGuiApplication::primaryScreen()->geometry());
    setFocusPolicy(Qt::StrongFocus);
  }

  // Answers one command line.
  QString Do(const QString& line) {
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) return QStringLiteral("error: empty command");
    const QString& verb = words[0];
    const QString argument = words.size() > 2 ? line.section(QLatin1Char(' '), 2) : QString();
    bool ok = true;
    if ((verb == u"clipboard" || verb == u"selection") && words.size() >= 2) {
      const QClipboard::Mode mode =
          verb == u"clipboard" ? QClipboard::Clipboard : QClipboard::Selection;
      auto data = std::make_unique<QMimeData>();
      if (words[1] == u"none") {
        QApplication::clipboard()->clear(mode);
        return QStringLiteral("ok");
      }
      if (words[1] == u"text") {
        data->setText(ReadText(argument, &ok));
      } else if (words[1] == u"html") {
        data->setHtml(ReadText(argument, &ok));
      } else if (words[1] == u"image") {
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(QColor(0x20, 0x40, 0x80));
        data->setImageData(image);
      } else {
        return QStringLiteral("error: unknown contents ") + words[1];
      }
      if (!ok) return QStringLiteral("error: cannot read ") + argument;
      QApplication::clipboard()->setMimeData(data.release(), mode);
      return QStringLiteral("ok");
    }
    if (verb == u"read" && words.size() == 2) {
      QFile file(words[1]);
      if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("error: cannot write ") + words[1];
      file.write(QApplication::clipboard()->text().toUtf8());
      return QStringLiteral("ok");
    }
    if (verb == u"drag" && words.size() >= 3) {
      drag_ = std::make_unique<QMimeData>();
      if (words[1] == u"text") {
        drag_->setText(ReadText(argument, &ok));
      } else if (words[1] == u"file") {
        drag_->setUrls({QUrl::fromLocalFile(argument)});
      } else {
        return QStringLiteral("error: unknown drag ") + words[1];
      }
      return ok ? QStringLiteral("ok") : QStringLiteral("error: cannot read ") + argument;
    }
    if (verb == u"dropped") return dropped_;
    return QStringLiteral("error: unknown command ") + line;
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (!drag_ || event->button() != Qt::LeftButton) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(drag_.release());
    dropped_ = QStringLiteral("pending");
    switch (drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction)) {
      case Qt::CopyAction:
        dropped_ = QStringLiteral("copy");
        break;
      case Qt::MoveAction:
        dropped_ = QStringLiteral("move");
        break;
      case Qt::LinkAction:
        dropped_ = QStringLiteral("link");
        break;
      default:
        dropped_ = QStringLiteral("ignore");
        break;
    }
  }

 private:
  std::unique_ptr<QMimeData> drag_;
  QString dropped_ = QStringLiteral("none");
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  OtherProgram window;
  window.show();

  // Commands are read as they come, also while a drag runs its own loop.
  std::string pending;
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char buffer[4096];
    const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) {
      QApplication::quit();
      return;
    }
    pending.append(buffer, static_cast<std::size_t>(got));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
      const QString line = QString::fromUtf8(pending.substr(0, end));
      pending.erase(0, end + 1);
      std::printf("%s\n", window.Do(line).toUtf8().constData());
      std::fflush(stdout);
    }
  });
  return QApplication::exec();
}
