#include "toolkit_translation.h"

#include <QCoreApplication>
#include <QTranslator>
#include <limits>
#include <span>

#include "toolkit_translations.h"

bool InstallToolkitTranslation() {
  const std::span<const std::uint8_t> catalogue = toolkit_translations::qtbase_ru_qm();
  if (QCoreApplication::instance() == nullptr ||
      catalogue.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return false;
  // The translator reads the compiled-in bytes in place; they live as long as the program.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(catalogue.data(), static_cast<int>(catalogue.size())) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return false;
  }
  return true;
}
