/*
 * Puts nine controllers on the rig's root: five that stand for game modes, then two pairs that are
 * handed to the composite modes. The composites are created before their pairs, so they get them
 * through setters.
 */
#include "pencil/pencil_controllers.h"

#include "pencil/base_pencil_controller.h"
#include "pencil/classic_line_plus_free.h"
#include "pencil/free_pencil_controller.h"
#include "pencil/free_plus_auto_pencil_controller.h"
#include "pencil/pencil_rig.h"
#include "pencil/wrong_line_pencil_controller.h"
#include "platform/game_object.h"

namespace pb {

void AddPencilControllers(const PencilRig& rig) {
  GameObject& root = rig.root;
  root.AddComponent<BasePencilController>(rig);
  root.AddComponent<FreePencilController>(rig);
  root.AddComponent<WrongLinePencilController>(rig);
  auto& freePlusAuto = root.AddComponent<FreePlusAutoPencilController>(rig);
  auto& classicLinePlusFree = root.AddComponent<ClassicLinePlusFree>(rig);
  // Each composite has controllers of its own, with their own per-path state.
  freePlusAuto.SetVariantControllers(root.AddComponent<FreePencilController>(rig),
                                     root.AddComponent<WrongLinePencilController>(rig));
  // C++ leaves open which argument is evaluated first, so the order within a pair is not fixed.
  classicLinePlusFree.SetPathControllers(root.AddComponent<FreePencilController>(rig),
                                         root.AddComponent<BasePencilController>(rig));
}

}  // namespace pb
