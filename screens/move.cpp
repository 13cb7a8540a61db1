/*
 * Raises the slide's moving flag and makes its object visible.
 */
#include "screens/move.h"

namespace wf {

void Move::Activate() {
  moving = true;
  object().setActive(true);
}

}  // namespace wf
