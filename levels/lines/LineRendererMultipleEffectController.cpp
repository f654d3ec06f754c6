// Lines following chains of transforms.
#include "levels/lines/LineRendererMultipleEffectController.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Gizmos.h"
#include "engine/scene/Templates.h"

// Keeps one line per chain of transforms: LateUpdate first makes the missing lines from the
// template, parented to this object, then copies chain positions into them by shared list index.
// The two gizmo callbacks test _alwaysDrawGizmos in opposite ways, so just one of them reaches
// DrawChains for a given setting. The gizmos read the chains directly and need neither the lines
// nor _canUpdate.
void LineRendererMultipleEffectController::LateUpdate() {
  if (!_canUpdate) return;
  if (_lineRendererList.size() != _dataList.size()) {
    // Made up to one line per chain; a template without a line renderer makes none, once reported.
    while (_lineRendererList.size() < _dataList.size()) {
      engine::GameObject* copy = _lineRendererPrefab
                                     ? engine::Instantiate(_lineRendererPrefab.get(), engine::Vector3::zero(),
                                                           engine::Quaternion::identity(), transform())
                                     : nullptr;
      engine::LineRenderer* line = copy ? copy->GetComponent<engine::LineRenderer>() : nullptr;
      if (!line) {
        // This branch is reached again on each update while lines are missing, so a copy that
        // cannot be used is destroyed; otherwise one object would be left behind per frame.
        if (copy) engine::Destroy(copy);
        if (!_warned)
          engine::Log::Warning("LineRendererMultipleEffectController - no line template; no lines are drawn",
                               this);
        _warned = true;
        return;
      }
      _lineRendererList.emplace_back(line);
    }
  }
  // The shorter list bounds the loop, so both lists can be indexed with i even when there are more
  // lines than chains.
  const std::size_t count = std::min(_lineRendererList.size(), _dataList.size());
  for (std::size_t i = 0; i < count; ++i) {
    engine::LineRenderer* line = _lineRendererList[i].get();
    if (!line) continue;
    const auto& chain = _dataList[i].TransformList;
    line->set_positionCount(static_cast<int>(chain.size()));
    // An empty entry still takes up its index, so the points after it keep their places; its own
    // point is just not written in this pass.
    for (std::size_t k = 0; k < chain.size(); ++k)
      if (chain[k]) line->SetPosition(static_cast<int>(k), chain[k]->position() + _offsetForAllPoints);
  }
}

void LineRendererMultipleEffectController::DrawChains() {
  engine::Gizmos::set_color(_gizmosColor);
  for (const Data& data : _dataList) {
    const auto& chain = data.TransformList;
    if (chain.size() < 2) continue;
    bool complete = true;
    // One empty entry rules out the whole chain, which lets the drawing loop below use both ends
    // of a segment without testing them.
    for (const auto& t : chain) complete = complete && t;
    if (!complete) continue;
    for (std::size_t k = 1; k < chain.size(); ++k)
      engine::Gizmos::DrawLine(chain[k - 1]->position(), chain[k]->position());
  }
}

void LineRendererMultipleEffectController::OnDrawGizmos() {
  if (_alwaysDrawGizmos) DrawChains();
}

void LineRendererMultipleEffectController::OnDrawGizmosSelected() {
  if (!_alwaysDrawGizmos) DrawChains();
}

ENGINE_REGISTER_TYPE(LineRendererMultipleEffectController::Data) {
  type.Name("LineRendererMultipleEffectController.Data");
  type.Field("TransformList", &LineRendererMultipleEffectController::Data::TransformList);
}

ENGINE_REGISTER_TYPE(LineRendererMultipleEffectController) {
  using C = LineRendererMultipleEffectController;
  type.Base<engine::Behaviour>();
  type.Field("_lineRendererPrefab", &C::_lineRendererPrefab);
  type.Field("_offsetForAllPoints", &C::_offsetForAllPoints);
  type.Field("_dataList", &C::_dataList);
  type.Field("_lineRendererList", &C::_lineRendererList);
  type.Field("_canUpdate", &C::_canUpdate);
  type.Field("_alwaysDrawGizmos", &C::_alwaysDrawGizmos);
  type.Field("_gizmosColor", &C::_gizmosColor);
  type.Method("SetCanUpdate", &C::SetCanUpdate);
}
