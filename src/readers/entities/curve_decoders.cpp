/*
 * Picks the decoder for the kind of entity at hand, resets it and the space reader, and makes it
 * current for take and finish.
 */
#include "readers/entities/curve_decoders.h"

namespace polydump {

bool CurveDecoders::start(PathKind kind, bool entities_section) {
  CurveEntity* const decoder = of(kind);
  // For an unread kind, current_ and kind_ are left as they were.
  if (decoder == nullptr) return false;
  current_ = decoder;
  kind_ = kind;
  current_->start();
  space_.start(entities_section);
  return true;
}

CurveEntity* CurveDecoders::of(PathKind kind) {
  switch (kind) {
    case PathKind::line: return &line_;
    case PathKind::arc: return &arc_;
    case PathKind::circle: return &circle_;
    case PathKind::ellipse: return &ellipse_;
    case PathKind::spline: return &spline_;
    case PathKind::hatch: return &hatch_;
    case PathKind::point: return &point_;
    default: return nullptr;
  }
}

}  // namespace polydump
