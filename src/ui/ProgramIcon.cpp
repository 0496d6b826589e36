#include "ui/ProgramIcon.h"

// The resources of a static library are registered only when asked for by name.
static void RegisterIconResources() {
  Q_INIT_RESOURCE(icons);
}

namespace velmora {

QIcon ProgramIcon() {
  RegisterIconResources();
  return QIcon::fromTheme("velmora", QIcon(":/icons/velmora.svg"));
}

}  // namespace velmora
