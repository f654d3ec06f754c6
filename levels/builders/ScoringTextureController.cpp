// Section lookup along the scoring strip and the scene singleton.
#include "levels/builders/ScoringTextureController.h"

#include <cmath>

#include "core/base/SceneSingleton.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Maps a position along a repeating strip to the scoring section lying there. Find does the work:
// it folds the position into one period, picks the value or empty part, then walks that part's
// sections by weight. The two public queries differ in how they treat a miss: one logs an error
// and returns 0, the other fills in fallback values and returns false.
ScoringTextureController* ScoringTextureController::Instance() {
  return SceneSingleton<ScoringTextureController>::Find().get();
}

// A controller that is already registered keeps its place when another one wakes.
void ScoringTextureController::Awake() {
  if (!SceneSingleton<ScoringTextureController>::Registered())
    SceneSingleton<ScoringTextureController>::Register(this);
}

ScoringTextureController::Lookup ScoringTextureController::Find(float position) const {
  Lookup out;
  const double period = static_cast<double>(ValueUnits) + static_cast<double>(EmptyUnits);
  const double x = position;
  double r = 0.0;
  // Flooring keeps the remainder non-negative for negative positions too: with a period of 40, -5
  // becomes 35, which is 15 into an empty part that starts at 20.
  if (period > 0.0 && std::isfinite(period) && std::isfinite(x)) r = x - std::floor(x / period) * period;
  const bool inValue = r <= ValueUnits;
  // Set before the early returns, so a caller can still fall back to the part's first section when
  // no index is found.
  out.list = inValue ? &ScoringTextureDataList : &EmptyDataList;
  // The negated comparison also catches NaN, which would pass a plain `period <= 0.0` test.
  if (!(period > 0.0) || !std::isfinite(period) || !std::isfinite(x)) return out;
  const double length = inValue ? ValueUnits : EmptyUnits;
  if (!(length > 0.0)) return out;
  const double offset = inValue ? r : r - ValueUnits;
  const double f = offset / length;
  double total = 0.0;
  for (const ScoringTextureData& d : *out.list) total += d.Quants;
  if (!(total > 0.0)) return out;
  double sum = 0.0;
  for (std::size_t i = 0; i < out.list->size(); ++i) {
    const double q = (*out.list)[i].Quants;
    sum += q;
    if (f <= sum / total) {  // a boundary belongs to the earlier section
      // This is where the part begins in the caller's coordinates, so the limits belong to the
      // period holding the position. For two sections of 8 quants in a value part of 20 and a
      // period of 40, position 45 gives f 0.25, start 40 and limits 40 to 50.
      const double start = x - length * f;
      out.index = static_cast<int>(i);
      out.limits = {static_cast<float>(start + length * (sum - q) / total),
                    static_cast<float>(start + length * sum / total)};
      return out;
    }
  }
  return out;
}

float ScoringTextureController::GetValueForPosition(float position) {
  const Lookup l = Find(position);
  if (l.index < 0) {
    engine::Log::Error("Error - Value is outside limit - returning 0", this);
    return 0.0f;
  }
  return (*l.list)[static_cast<std::size_t>(l.index)].Value;
}

bool ScoringTextureController::GetScoringSectionDataForPosition(float position, engine::Color& c,
                                                                float& scoringFactor,
                                                                std::string& displayText,
                                                                engine::Vector2& limits) {
  const Lookup l = Find(position);
  // Keeps `d` valid when the part has no sections. The outputs are written on a miss as well, so
  // only the return value tells a real match from a fallback.
  const ScoringTextureData fallback;
  const ScoringTextureData* d = &fallback;
  if (l.index >= 0)
    d = &(*l.list)[static_cast<std::size_t>(l.index)];
  else if (l.list && !l.list->empty())
    d = &l.list->front();
  c = l.index >= 0 || (l.list && !l.list->empty()) ? d->Color : engine::Color::white();
  scoringFactor = l.index >= 0 || (l.list && !l.list->empty()) ? d->Value : 0.0f;
  displayText = l.index >= 0 || (l.list && !l.list->empty()) ? d->DisplayText : std::string();
  limits = l.index >= 0 ? l.limits : engine::Vector2(0, 0);
  return l.index >= 0;
}

ENGINE_REGISTER_TYPE(ScoringTextureData) {
  type.Field("Quants", &ScoringTextureData::Quants);
  type.Field("Value", &ScoringTextureData::Value);
  type.Field("DisplayText", &ScoringTextureData::DisplayText);
  type.Field("Color", &ScoringTextureData::Color);
}

ENGINE_REGISTER_TYPE(ScoringTextureController) {
  using C = ScoringTextureController;
  type.Base<engine::Behaviour>();
  type.Field("ValueUnits", &C::ValueUnits);
  type.Field("EmptyUnits", &C::EmptyUnits);
  type.Field("ScoringTextureDataList", &C::ScoringTextureDataList);
  type.Field("EmptyDataList", &C::EmptyDataList);
  type.Field("IsHorizontal", &C::IsHorizontal);
  type.Field("TotalSizeQuantIndepedent", &C::TotalSizeQuantIndepedent);
  type.Field("PixelsPerQuant", &C::PixelsPerQuant);
  type.Field("SamplingTransform", &C::SamplingTransform);
  type.Field("GeneratedTexture", &C::GeneratedTexture);
  type.Field("TextLayoutRoot", &C::TextLayoutRoot);
  type.Field("Preview", &C::Preview);
}
