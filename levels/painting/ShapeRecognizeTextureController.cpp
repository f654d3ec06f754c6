// Rasterising and scoring drawn shapes.
#include "levels/painting/ShapeRecognizeTextureController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/device/Format.h"
#include "engine/device/Stopwatch.h"
#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Texture2D.h"
#include "levels/painting/ShapeRecognizeDataSO.h"
#include "levels/painting/ShapeRecognizeInputController.h"

namespace {
// Collects finished strokes, draws them scaled into a square byte mask and scores that mask cell
// by cell against reference masks, reporting the result through events. Strokes gather until one
// flagged as new replaces them; a calculate request then rasterises, refreshes the preview and
// scores, in that order. The mask is shared by all these steps and has to be sized by
// UpdatePixelArray before a cell is written. Mask, preview and reference checks all take their
// side from Size().
constexpr int kMaxTextureSize = 256;
constexpr int kFallbackTextureSize = 16;
}  // namespace

// Evaluated on each call, so a TextureSize changed at run time takes effect at the next use. 256
// is kept, while 0 or 300 gives 16.
int ShapeRecognizeTextureController::Size() const {
  return TextureSize >= 1 && TextureSize <= kMaxTextureSize ? TextureSize : kFallbackTextureSize;
}

void ShapeRecognizeTextureController::Start() {
  if (Size() != TextureSize)
    engine::Log::Error("ShapeRecognizeTextureController - TextureSize " + std::to_string(TextureSize) +
                           " is outside 1.." + std::to_string(kMaxTextureSize) + "; " +
                           std::to_string(kFallbackTextureSize) + " is used",
                       this);
  // The cell count is positive, so the sign of this product is the sign of the quit threshold.
  // -0.5 with 0.2 allows early stopping; -0.5 with -0.2 does not.
  if (FalseNegativeMeasure * QuitMeasureThresholdPercentage >= 0.0f)
    engine::Log::Warning(
        "ShapeRecognizeTextureController - QuitMeasureThresholdPercentage " +
            engine::FormatNumber(QuitMeasureThresholdPercentage) + " with FalseNegativeMeasure " +
            engine::FormatNumber(FalseNegativeMeasure) +
            " gives a quit threshold of 0 or above, which would stop every reference at its first pixel; "
            "every reference is scored in full",
        this);
  // Called for its error messages only; scoring repeats the tests silently. The size is remembered
  // so that the messages are not logged again at each recognition.
  for (const auto& ref : DataSOList)
    if (ref) ref->IsUsable(Size());
  _checkedSize = Size();
  if (ShapeRecognizeInputController* input = InputController.get()) {
    // Remembers the input actually subscribed to, so OnDestroy detaches from that one even if
    // InputController is reassigned later.
    _subscribed = InputController;
    _clearId = input->OnClear.AddListener([this] { OnClear(); });
    _strokeId = input->OnStrokeFinished.AddListener([this](bool isNew) { OnStrokeFinished(isNew); });
    _calculateId = input->OnStrokeCalculate.AddListener([this] { OnStrokeCalculate(); });
  }
}

void ShapeRecognizeTextureController::OnDestroy() {
  // The listeners capture this object, so an input that outlives it would otherwise call into a
  // destroyed controller.
  if (ShapeRecognizeInputController* input = _subscribed.get()) {
    input->OnClear.RemoveListener(_clearId);
    input->OnStrokeFinished.RemoveListener(_strokeId);
    input->OnStrokeCalculate.RemoveListener(_calculateId);
  }
  if (_texture) engine::DestroyImmediate(_texture.get());
  _texture = nullptr;
}

// Blanks the mask and the preview only. The stored strokes stay until the next stroke flagged as
// new replaces them.
void ShapeRecognizeTextureController::OnClear() {
  UpdatePixelArray(true);
  UpdateTexture();
}

void ShapeRecognizeTextureController::OnStrokeFinished(bool isNewShape) {
  ShapeRecognizeInputController* input = InputController.get();
  if (!input || input->CurrentPointList.size() < 2) {
    engine::Log::Warning("Stroke with < 2 points - ignored", this);
    return;
  }
  if (isNewShape) _currentStrokeList.clear();
  // Stores a copy, because the input empties its own list at the next press and ProcessStrokes
  // rewrites the stored points.
  _currentStrokeList.push_back(input->CurrentPointList);
}

// A change of size always yields a zeroed mask. With the right size, false leaves the cells alone,
// so callers use it to make sure the array fits before reading it.
void ShapeRecognizeTextureController::UpdatePixelArray(bool isNewShape) {
  const std::size_t n = static_cast<std::size_t>(Size()) * static_cast<std::size_t>(Size());
  if (CurrentPixels.size() != n)
    CurrentPixels.assign(n, 0);
  else if (isNewShape)
    std::fill(CurrentPixels.begin(), CurrentPixels.end(), std::uint8_t{0});
}

void ShapeRecognizeTextureController::UpdateTexture() {
  if (!UseTexture) return;
  const int size = Size();
  UpdatePixelArray(false);
  // Comparing the width is enough because the texture is created square.
  if (!_texture || _texture->width() != size) {
    if (_texture) engine::DestroyImmediate(_texture.get());
    _texture = engine::Ref<engine::Texture2D>(engine::Texture2D::Create(
        size, size, engine::TextureFormat::RGBA32, false, false, "ShapeRecognizeMask"));
    _texture->set_filterMode(engine::FilterMode::Point);
  }
  std::vector<engine::Color32> colours(CurrentPixels.size());
  for (std::size_t i = 0; i < CurrentPixels.size(); ++i)
    colours[i] = CurrentPixels[i] != 0 ? engine::Color32(255, 255, 255, 255) : engine::Color32(0, 0, 0, 255);
  _texture->SetPixels32(colours);
  _texture->Apply();
  OnTextureUpdated.Invoke();
}

void ShapeRecognizeTextureController::SetPixel(int x, int y) {
  const int size = Size();
  if (PixelPadding == 1) {
    if (x >= 0 && x < size && y >= 0 && y < size) CurrentPixels[static_cast<std::size_t>(x + y * size)] = 1;
    return;
  }
  // Each stamped cell is clipped on its own. Without the x test, offset -1 at (0, 5) on a side of
  // 16 would give index 79, the last cell of the row below.
  for (const auto& o : PixelPaddingArray) {
    const int px = x + o[0], py = y + o[1];
    if (px >= 0 && px < size && py >= 0 && py < size)
      CurrentPixels[static_cast<std::size_t>(px + py * size)] = 1;
  }
}

// Walks the longer axis one cell at a time and adds the shorter length to an error term that
// decides when to step diagonally too. From (0,0) to (4,2) it stamps (0,0), (1,1), (2,1), (3,2)
// and (4,2).
void ShapeRecognizeTextureController::BresenhamLine(int x, int y, int x2, int y2) {
  const int w = x2 - x, h = y2 - y;
  const int dx1 = w < 0 ? -1 : (w > 0 ? 1 : 0), dy1 = h < 0 ? -1 : (h > 0 ? 1 : 0);
  int dx2 = dx1, dy2 = 0;
  int longest = std::abs(w), shortest = std::abs(h);
  // Steep lines, and those with equal lengths, advance along y instead of x.
  if (!(longest > shortest)) {
    longest = std::abs(h);
    shortest = std::abs(w);
    dx2 = 0;
    dy2 = dy1;
  }
  int numerator = longest / 2;
  // The inclusive bound stamps the end point as well. If both ends coincide, the body runs once
  // and stamps that single cell.
  for (int i = 0; i <= longest; ++i) {
    SetPixel(x, y);
    numerator += shortest;
    if (numerator >= longest && longest > 0) {
      numerator -= longest;
      x += dx1;
      y += dy1;
    } else {
      x += dx2;
      y += dy2;
    }
  }
}

void ShapeRecognizeTextureController::ProcessStrokes() {
  // With nothing to draw, the mask keeps its content but is still brought to the current size,
  // since scoring reads it next.
  if (_currentStrokeList.empty() || _currentStrokeList.front().empty()) {
    engine::Log::Warning("No strokes", this);
    UpdatePixelArray(false);
    return;
  }
  UpdatePixelArray(true);
  // Seeded from a real point, so the bounding box does not stretch to include the origin.
  CurrentMin = CurrentMax = _currentStrokeList.front().front();
  for (const auto& stroke : _currentStrokeList)
    for (const engine::Vector2& p : stroke) {
      CurrentMin = engine::Vector2(std::min(CurrentMin.x, p.x), std::min(CurrentMin.y, p.y));
      CurrentMax = engine::Vector2(std::max(CurrentMax.x, p.x), std::max(CurrentMax.y, p.y));
    }
  // One divisor for both axes keeps the proportions. A drawing of 200 by 100 pixels becomes 1 by
  // 0.5 and, on a side of 16, reaches column 15 and row 7.
  const float s = std::max(CurrentMax.x - CurrentMin.x, CurrentMax.y - CurrentMin.y);
  // A set of strokes without extent (all on one point) lands at the corner instead of dividing by 0.
  for (auto& stroke : _currentStrokeList)
    for (engine::Vector2& p : stroke) p = s > 0.0f ? (p - CurrentMin) / s : engine::Vector2(0.0f, 0.0f);
  // One less than the side, so that coordinate 1 falls in the last cell and not beyond it.
  const float scale = static_cast<float>(Size() - 1);
  for (const auto& stroke : _currentStrokeList) {
    int lastX = 0, lastY = 0;
    for (std::size_t k = 0; k < stroke.size(); ++k) {
      const int px = static_cast<int>(std::floor(stroke[k].x * scale));
      const int py = static_cast<int>(std::floor(stroke[k].y * scale));
      // The first point of a stroke only sets the start, so separate strokes are not joined by a
      // line.
      if (k > 0) BresenhamLine(lastX, lastY, px, py);
      lastX = px;
      lastY = py;
    }
  }
}

void ShapeRecognizeTextureController::OnStrokeCalculate() {
  ProcessStrokes();
  UpdateTexture();
  UpdatePixelArray(false);
  const engine::Stopwatch watch = engine::Stopwatch::StartNew();
  const int n = static_cast<int>(CurrentPixels.size());
  // With -0.5, 0.2 and 256 cells the threshold is -25.6. The default settings give +25.6, so early
  // stopping is off and references are scored in full.
  const float q = FalseNegativeMeasure * (QuitMeasureThresholdPercentage * static_cast<float>(n));
  const bool useQuit = q < 0.0f;
  if (_checkedSize != Size()) {
    for (const auto& ref : DataSOList)
      if (ref) ref->IsUsable(Size());
    _checkedSize = Size();
  }
  _measures.clear();
  std::vector<int> scored;
  float best = 0.0f;
  int bestIndex = -1;
  for (std::size_t i = 0; i < DataSOList.size(); ++i) {
    const ShapeRecognizeDataSO* ref = DataSOList[i].get();
    // These tests also protect the loop below: equal lengths keep the index in range, and a
    // positive count keeps the division valid.
    if (!ref || ref->Pixels.size() != CurrentPixels.size() || ref->PixelCount <= 0) continue;
    float sum = 0.0f;
    for (int j = 0; j < n; ++j) {
      const std::uint8_t c = CurrentPixels[static_cast<std::size_t>(j)],
                         r = ref->Pixels[static_cast<std::size_t>(j)];
      if (c == 1 && r == 1)
        sum += TruePositiveMeasure;
      else if (c == 1 && r == 0)
        sum += FalsePositiveMeasure;
      else if (c == 0 && r == 1)
        sum += FalseNegativeMeasure;
      else if (c == 0 && r == 0)
        sum += TrueNegativeMeasure;
      // The partial sum is negative here, so the reference cannot beat a best that starts at 0.
      if (useQuit && sum <= q) break;
    }
    // Dividing by the reference's own pixel count makes large and small shapes comparable. With
    // the default scores, 30 hits, 10 misses and 4 stray pixels on a 40-pixel shape give (30 - 5 -
    // 2) / 40 = 0.575.
    const float measure = sum / static_cast<float>(ref->PixelCount);
    _measures.push_back(measure);
    scored.push_back(static_cast<int>(i));
    // The first scored reference stands in as the winner, so the log can name a shape even when no
    // measure rises above 0.
    if (bestIndex < 0) bestIndex = static_cast<int>(i);
    // The strict comparison lets the earlier reference win a tie.
    if (measure > best) {
      best = measure;
      bestIndex = static_cast<int>(i);
    }
  }
  // Taken before the events and the report, so their cost is not counted.
  const double elapsed = watch.elapsedMillisecondsExact();
  if (LogProcessingTime)
    engine::Log::Info("Processing time = " + engine::FormatNumber(elapsed, "0.000") + "ms", this);
  const ShapeRecognizeDataSO* winner =
      bestIndex >= 0 ? DataSOList[static_cast<std::size_t>(bestIndex)].get() : nullptr;
  if (winner && best >= FinalMeasureThreshold) {
    OnMeasureFinishSuccess.Invoke(winner->Name);
  } else {
    engine::Log::Warning("OnMeasureFinishFail", this);
    OnMeasureFinishFail.Invoke();
  }
  if (LogAllMeasurements) {
    const std::string Q = "\"";
    std::string text = "Best measure: " + engine::FormatNumber(best) + " shape=" + Q +
                       (winner ? winner->Name : "") + Q + " file=" + Q + (winner ? winner->name() : "") + Q +
                       "\nAll measures:";
    // The two lists run in parallel. Skipped references have no measure, so the stored index is
    // needed to find the matching asset.
    for (std::size_t k = 0; k < scored.size(); ++k) {
      const ShapeRecognizeDataSO* ref = DataSOList[static_cast<std::size_t>(scored[k])].get();
      text += "\n[" + std::to_string(scored[k]) + "] shape=" + Q + ref->Name + Q + " file = " + ref->name() +
              Q + " measure=" + engine::FormatNumber(_measures[k], "0.0000");
    }
    engine::Log::Info(text, this);
  }
}

ENGINE_REGISTER_TYPE(ShapeRecognizeTextureController) {
  using C = ShapeRecognizeTextureController;
  type.Base<engine::Behaviour>();
  type.Field("InputController", &C::InputController);
  type.Field("TextureSize", &C::TextureSize);
  type.Field("PixelPadding", &C::PixelPadding);
  type.Field("UseTexture", &C::UseTexture);
  type.Field("TruePositiveMeasure", &C::TruePositiveMeasure);
  type.Field("FalsePositiveMeasure", &C::FalsePositiveMeasure);
  type.Field("FalseNegativeMeasure", &C::FalseNegativeMeasure);
  type.Field("TrueNegativeMeasure", &C::TrueNegativeMeasure);
  type.Field("QuitMeasureThresholdPercentage", &C::QuitMeasureThresholdPercentage);
  type.Field("FinalMeasureThreshold", &C::FinalMeasureThreshold);
  type.Field("LogAllMeasurements", &C::LogAllMeasurements);
  type.Field("LogProcessingTime", &C::LogProcessingTime);
  type.Field("DataSOList", &C::DataSOList);
  type.Field("OnTextureUpdated", &C::OnTextureUpdated);
  type.Field("OnMeasureFinishSuccess", &C::OnMeasureFinishSuccess);
  type.Field("OnMeasureFinishFail", &C::OnMeasureFinishFail);
  type.Method("OnClear", &C::OnClear);
  type.Method("OnStrokeCalculate", &C::OnStrokeCalculate);
  type.Method("UpdateTexture", &C::UpdateTexture);
  type.Method("ProcessStrokes", &C::ProcessStrokes);
}
