// The drawn-shape recogniser: keeps the finished strokes, rasterises them into a small square mask
// and scores the mask against reference shapes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/events/OstrelEvents.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/WiredEvent.h"

namespace engine {
class Texture2D;
}

class ShapeRecognizeDataSO;
class ShapeRecognizeInputController;

/// Listens to an input controller and reports the best matching reference shape.
class ShapeRecognizeTextureController : public engine::Behaviour {
 public:
  /// The input it listens to.
  engine::Ref<ShapeRecognizeInputController> InputController;
  /// Side of the mask (1..256; other values are logged and replaced by 16).
  int TextureSize = 16;
  /// 1 stamps single pixels; any other value stamps the 13-pixel diamond.
  int PixelPadding = 2;
  /// Copies the mask into the preview texture.
  bool UseTexture = true;
  /// Score per pixel: drawn and in the reference, drawn only, in the reference only, neither.
  float TruePositiveMeasure = 1.0f;
  float FalsePositiveMeasure = -0.5f;
  float FalseNegativeMeasure = -0.5f;
  float TrueNegativeMeasure = 0.0f;
  /// Scoring of a reference stops once its sum falls to `FalseNegativeMeasure` × this × N; a threshold of 0
  /// or above would stop at once and is treated as none.
  float QuitMeasureThresholdPercentage = -0.2f;
  /// The best measure needed for a match.
  float FinalMeasureThreshold = 0.5f;
  bool LogAllMeasurements = true;
  bool LogProcessingTime = true;
  /// The references, in scoring order.
  std::vector<engine::Ref<ShapeRecognizeDataSO>> DataSOList;

  engine::WiredEvent<> OnTextureUpdated;
  /// The recognised shape's name.
  OstrelEventString OnMeasureFinishSuccess;
  engine::WiredEvent<> OnMeasureFinishFail;

  /// The diamond stamp, every offset with |dx| + |dy| ≤ 2.
  static constexpr std::array<std::array<int, 2>, 13> PixelPaddingArray = {{{0, 0},
                                                                            {0, 1},
                                                                            {0, -1},
                                                                            {0, 2},
                                                                            {0, -2},
                                                                            {1, 0},
                                                                            {-1, 0},
                                                                            {2, 0},
                                                                            {-2, 0},
                                                                            {1, 1},
                                                                            {1, -1},
                                                                            {-1, 1},
                                                                            {-1, -1}}};

  engine::Vector2 CurrentMin;
  engine::Vector2 CurrentMax;
  std::vector<std::uint8_t> CurrentPixels;
  std::vector<std::vector<engine::Vector2>> _currentStrokeList;

  /// Subscribes to the input, checks the size, threshold and references.
  void Start() override;
  /// Frees the preview texture.
  void OnDestroy() override;

  void OnClear();
  void OnStrokeFinished(bool isNewShape);
  /// Recognition.
  void OnStrokeCalculate();
  /// Makes or zeroes the mask.
  void UpdatePixelArray(bool isNewShape);
  /// Writes the mask into the preview texture.
  void UpdateTexture();
  /// Normalises the strokes and draws them into the mask.
  void ProcessStrokes();
  void SetPixel(int x, int y);
  /// Integer line with both ends, all octants.
  void BresenhamLine(int x, int y, int x2, int y2);

  /// The preview texture (null until the first update).
  engine::Texture2D* PreviewTexture() const { return _texture.get(); }
  /// The measure of each reference of the last recognition (skipped ones are absent).
  const std::vector<float>& Measures() const { return _measures; }

 private:
  int Size() const;
  engine::Ref<engine::Texture2D> _texture;
  std::vector<float> _measures;
  // The input this controller subscribed to, and its three listeners (removed when it goes away).
  engine::Ref<ShapeRecognizeInputController> _subscribed;
  engine::ListenerId _clearId{}, _strokeId{}, _calculateId{};
  int _checkedSize = 0;
};
