// The self-activated effects: the moment test of each lifecycle handler, the event effect and the
// transform placer.
#include "components/effects/SelfActivatedEffects.h"

#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"

// Lets a component run its own action at one chosen moment of its life. Each lifecycle handler
// passes its moment to this test, and a match calls the virtual Execute, so a derived effect has
// to supply only the action. The transform placer stands apart: it has no trigger and acts only
// when its Execute is called.
void EffectSelfActivatedBase::RunAt(TriggerType moment) {
  if (ActivationTriggerType == moment) Execute();
}

// With OnEnable chosen, Awake and Start do nothing, and enabling the component twice runs Execute
// twice.
void EffectSelfActivatedBase::Awake() { RunAt(TriggerType::Awake); }
void EffectSelfActivatedBase::Start() { RunAt(TriggerType::Start); }
void EffectSelfActivatedBase::OnEnable() { RunAt(TriggerType::OnEnable); }
void EffectSelfActivatedBase::OnDisable() { RunAt(TriggerType::OnDisable); }
void EffectSelfActivatedBase::OnDestroy() { RunAt(TriggerType::OnDestroy); }

void EffectConditionEventBase::Execute() { Event.Invoke(); }

void EffectSetTransformPosition::Reset() { TransformToSet = engine::Ref<engine::Transform>(transform()); }

void EffectSetTransformPosition::Execute() {
  engine::Transform* target = TransformToSet.get();
  if (!target) return;
  if (IsLocalPosition)
    target->set_localPosition(PositionToSet);
  else
    target->set_position(PositionToSet);
}

ENGINE_ENUM_VALUES(EffectSelfActivatedBase::TriggerType, Awake, Start, OnEnable, OnDisable, OnDestroy)

ENGINE_REGISTER_TYPE(EffectBase) {
  type.Base<engine::Behaviour>();
  // A pointer to a virtual method dispatches to the override, so this single registration serves
  // each derived effect.
  type.Method("Execute", &EffectBase::Execute);
}
ENGINE_REGISTER_TYPE(EffectSelfActivatedBase) {
  type.Base<EffectBase>();
  type.Field("ActivationTriggerType", &EffectSelfActivatedBase::ActivationTriggerType);
  type.Field("ConditionList", &EffectSelfActivatedBase::ConditionList);
}
ENGINE_REGISTER_TYPE(EffectConditionEventBase) {
  type.Base<EffectSelfActivatedBase>();
  type.Field("Event", &EffectConditionEventBase::Event);
}
ENGINE_REGISTER_TYPE(EffectSetTransformPosition) {
  // The base is Behaviour and not EffectBase, so Execute needs its own registration below.
  type.Base<engine::Behaviour>();
  type.Field("TransformToSet", &EffectSetTransformPosition::TransformToSet);
  type.Field("PositionToSet", &EffectSetTransformPosition::PositionToSet);
  type.Field("IsLocalPosition", &EffectSetTransformPosition::IsLocalPosition);
  type.Method("Execute", &EffectSetTransformPosition::Execute);
  type.Reset(&EffectSetTransformPosition::Reset);
}
