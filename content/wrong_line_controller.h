#pragma once
// The wrong line: a continuation past the end of a border path, revealed up to the pencil while the
// player keeps drawing after the path is done.
#include <functional>

#include "platform/bezier_path.h"
#include "platform/component.h"
#include "platform/math.h"

namespace pb {

class GameObject;
class MeshRenderer;
class Transform;
class WrongLineController;

// The asset template a border path instantiates under its own object (the gameplay components hold it).
using WrongLineTemplate = std::function<WrongLineController&(GameObject& parent)>;

// How the wrong line's dashes are laid along it, in the path item's units.
struct DashPattern {
  float width = 0.12f;
  float dash = 0.3f;
  float gap = 0.18f;
};

class WrongLineController : public Component {
 public:
  // `stroke` draws the dashes on its own object (the wrong line's picture); `wrongPathTransform` carries
  // the wrong path `wrongPath`, and `maskHolder`, a child of it, marks how far the line is revealed.
  // The picture and the path are placed alike, so the dashes are built in the path's own space.
  WrongLineController(MeshRenderer& stroke, Transform& wrongPathTransform, BezierPath wrongPath,
                      Transform& maskHolder, DashPattern pattern = {});

  // Places the wrong line at the end of the main path (in the path item's space), heading on.
  void Init(const BezierPath& mainPath);
  float PathLength() const;
  float SegmentTime() const { return _time; }
  void SetSegmentTime(float time);  // clamped to 0..0.999
  Vec3 CurrentPos() const;          // world position at SegmentTime x PathLength
  void Move(float time);            // SegmentTime += time (clamped); the mask follows
  void ShowWrongLine();
  void HideWrongLine();

  // Whether the mask shows the line at all, and how far along the wrong path it reveals it.
  bool MaskEnabled() const { return _maskEnabled; }
  float RevealedLength() const { return _revealed; }

 private:
  // The dashes from the start of the wrong path up to the mask holder.
  void RevealToMask();
  void SetMaskEnabled(bool enabled);

  MeshRenderer& _spriteRenderer;
  Transform& _wrongPathTransform;
  BezierPath _wrongPath;
  Transform& _maskHolder;
  DashPattern _pattern;
  float _time = 0;
  float _revealed = 0;
  bool _maskEnabled = false;
};

}  // namespace pb
