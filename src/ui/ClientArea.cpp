/*
 * Turns a resize event into a signal without arguments; receivers read the size themselves.
 */
#include "ui/ClientArea.h"

namespace velmora {

ClientArea::ClientArea(QWidget* parent) : QWidget(parent) {
  setObjectName("MainPanel");
}

void ClientArea::resizeEvent(QResizeEvent*) {
  emit Resized();
}

}  // namespace velmora
