// Colour figures: a scheme switch reaching 1,000 colour-assign components of all nine kinds, against
// the same 1,000 property writes in a plain loop (ratio from the same run, goal within 2x).
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

#include "bench/BenchSummary.h"
#include "components/colour/ColorDataAssignColorToParticleSystemStartColor.h"
#include "components/colour/ColorDataAssignColorToSpriteRenderer.h"
#include "components/colour/ColorDataAssignColorToUIEffect.h"
#include "components/colour/ColorDataAssignColorToUIGraphic.h"
#include "components/colour/ColorDataAssignGradientToLineRenderer.h"
#include "components/colour/ColorDataAssignGradientToTrailRenderer.h"
#include "components/colour/ColorDataAssignSpriteToSpriteRenderer.h"
#include "components/colour/ColorDataAssignSpriteToUIImage.h"
#include "components/colour/ColorDataAssignStandardShaderAlbedoEmissive.h"
#include "components/colour/ColorDataGenericSO.h"
#include "core/utilities/GradientUtilityZyr.h"
#include "core/utilities/RenderUtilityZyr.h"
#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"

namespace {

// Times how long one scheme change takes to reach a crowd of painted objects, and how long the
// bare setter calls take on the same objects. Scene builds both paths over one set of targets:
// Switch hands a scheme to the colour manager, while Direct runs the stored closures with the
// matching Values. Two benchmarks time one path each, and a third times both in turn and reports
// their ratio. All three flip between scheme 0 and scheme 1 each round, so consecutive rounds
// carry different values.
constexpr int kComponents = 1000;

/// The values of one scheme under the IDs "C", "G", "S" and "M".
struct Values {
  engine::Color color;
  engine::GradientPtr gradient;
  engine::Sprite* sprite;
  ColorDataStandardShaderAlbedoEmissive standard;
};

/// A runtime with the generic colour runtime, two schemes and 1,000 assign components cycling through the
/// nine kinds; `writes` holds, per component, the plain write of the same property with scheme A's or B's
/// value.
struct Scene {
  // Declared first so that it is destroyed last: the gradients in values and the closures in
  // writes are released while the runtime still exists.
  engine::Runtime rt;
  ColorRuntimeManager* runtime = nullptr;
  ColorDataGenericSO* schemes[2] = {};
  Values values[2];
  std::vector<std::function<void(const Values&)>> writes;

  Scene() {
    engine::Log::SetStderrEnabled(false);
    engine::GameObject* go = engine::GameObject::Create("Colours");
    auto* info = go->AddComponent<SceneColorInfoGenericMono>();
    runtime = go->AddComponent<ColorRuntimeManager>();
    runtime->SceneColorInfoBaseMono = info;
    engine::Texture2D* texture = engine::Texture2D::Create(4, 4);
    // Round 0 makes scheme "A" in red and round 1 makes scheme "B" in green. Each gets its own
    // gradient and its own Sprite object, although both sprites cut the same rectangle from one
    // texture, so a switch changes the sprite pointer too.
    for (int s = 0; s < 2; ++s) {
      Values& v = values[s];
      v.color = s ? engine::Color::green() : engine::Color::red();
      v.gradient = GradientUtilityZyr::GradFromColors(v.color, engine::Color::blue());
      v.sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 2, 2));
      v.standard.DiffuseColor = v.color;
      auto* scheme = engine::CreateAsset<ColorDataGenericSO>(s ? "B" : "A");
      ColorDataGenericSerializable& d = *scheme->ColorData;
      // The entries are built from the same Values that Direct writes, so both paths deliver equal
      // data. The ID strings must match the ones given to the components in Add.
      d.ColorList.push_back(std::make_shared<CDColorID>("C", v.color));
      d.GradientList.push_back(std::make_shared<CDGradientID>("G", v.gradient));
      d.SpriteList.push_back(std::make_shared<CDSpriteID>("S", v.sprite));
      d.StandardShaderList.push_back(std::make_shared<CDSSAEID>("M", v.standard));
      schemes[s] = scheme;
    }
    // 1,000 is 111 times 9 plus 1, so kind 0 gets 112 components and the other eight kinds get 111
    // each.
    for (int i = 0; i < kComponents; ++i) Add(i % 9);
  }

  // Builds one target with its assign component and stores the matching plain write. Callers name
  // both template arguments, which lets a lambda convert to the std::function parameter; Target
  // could not be deduced from a lambda. With ui set, the RectTransform is ensured before the
  // target component is added.
  template <class Target, class L>
  void AddLeaf(engine::GameObject* go, const char* id, std::function<void(Target*, const Values&)> write,
               bool ui = false) {
    if (ui) engine::RectTransform::Ensure(go);
    Target* target = go->AddComponent<Target>();
    go->AddComponent<L>()->ID = id;
    // The closure keeps its own copy of write, so a direct write of this sort passes through two
    // std::function calls, the outer entry and the inner setter. The plain loop's time includes
    // both.
    writes.push_back([target, write](const Values& v) { write(target, v); });
  }

  void Add(int kind) {
    engine::GameObject* go = engine::GameObject::Create("Painted");
    switch (kind) {
      case 0:
        AddLeaf<engine::ParticleSystem, ColorDataAssignColorToParticleSystemStartColor>(
            go, "C", [](engine::ParticleSystem* t, const Values& v) {
              ParticleSystemUtilityZyr::SetStartColor(t, v.color);
            });
        break;
      case 1:
        AddLeaf<engine::SpriteRenderer, ColorDataAssignColorToSpriteRenderer>(
            go, "C", [](engine::SpriteRenderer* t, const Values& v) { t->set_color(v.color); });
        break;
      case 2:
        AddLeaf<engine::Shadow, ColorDataAssignColorToUIEffect>(
            go, "C", [](engine::Shadow* t, const Values& v) { t->set_effectColor(v.color); }, true);
        break;
      case 3:
        AddLeaf<engine::Image, ColorDataAssignColorToUIGraphic>(
            go, "C", [](engine::Image* t, const Values& v) { t->set_color(v.color); }, true);
        break;
      case 4:
        AddLeaf<engine::LineRenderer, ColorDataAssignGradientToLineRenderer>(
            go, "G", [](engine::LineRenderer* t, const Values& v) { t->set_colorGradient(v.gradient); });
        break;
      case 5:
        AddLeaf<engine::TrailRenderer, ColorDataAssignGradientToTrailRenderer>(
            go, "G", [](engine::TrailRenderer* t, const Values& v) { t->set_colorGradient(v.gradient); });
        break;
      case 6:
        AddLeaf<engine::SpriteRenderer, ColorDataAssignSpriteToSpriteRenderer>(
            go, "S", [](engine::SpriteRenderer* t, const Values& v) { t->set_sprite(v.sprite); });
        break;
      case 7:
        AddLeaf<engine::Image, ColorDataAssignSpriteToUIImage>(
            go, "S", [](engine::Image* t, const Values& v) { t->set_sprite(v.sprite); }, true);
        break;
      default: {
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        // Every renderer of this kind gets a material of its own, so the direct writes touch as
        // many materials as there are renderers. The closure below holds the material itself and
        // skips the renderer at write time.
        renderer->set_sharedMaterial(engine::Material::Create(nullptr, "Standard"));
        go->AddComponent<ColorDataAssignStandardShaderAlbedoEmissive>()->ID = "M";
        engine::Material* material = renderer->sharedMaterial();
        writes.push_back([material](const Values& v) { v.standard.ApplyToMaterial(material); });
        break;
      }
    }
  }

  // Takes 0 or 1, like Direct; the same index stands for the same values in both, which is what
  // makes their times comparable.
  void Switch(int s) { runtime->SetColorDataInstant(schemes[s], true); }
  void Direct(int s) {
    for (auto& write : writes) write(values[s]);
  }
};

void BM_ColorAssignRefresh(benchmark::State& state) {
  Scene scene;
  int s = 0;
  for (auto _ : state) {
    scene.Switch(s);
    // Flips between 0 and 1, so no iteration asks for the scheme that the one before it has just
    // applied.
    s ^= 1;
    benchmark::ClobberMemory();
  }
  // The rate is components per second, and kInvert turns it into seconds per component. For
  // example, 10 iterations in 1 ms are 10,000 components, a rate of 10 million per second, shown
  // as 100 ns.
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kComponents,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ColorAssignRefresh);

void BM_ColorAssignDirect(benchmark::State& state) {
  Scene scene;
  int s = 0;
  for (auto _ : state) {
    scene.Direct(s);
    s ^= 1;
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kComponents,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ColorAssignDirect);

// Both timed alternately in one run; `ratio` is the scheme switch's time over the plain loop's (goal ≤ 2).
void BM_ColorAssignRefreshRatio(benchmark::State& state) {
  Scene scene;
  using Clock = std::chrono::steady_clock;
  // Totals over all rounds; the ratio is taken once from the sums, so a single odd round weighs
  // only as much as its time.
  double refreshNs = 0, directNs = 0;
  int s = 0;
  for (auto _ : state) {
    // Each goes first every other round, so neither always finds the other's data in the cache.
    const bool directFirst = s == 0;
    for (int pass = 0; pass < 2; ++pass) {
      // With s = 0 directFirst is true, so pass 0 is direct and pass 1 is the switch; with s = 1
      // the order is reversed. Both passes use the same s, so the second one rewrites values the
      // first has just set, and the swap shares that position evenly too.
      const bool direct = (pass == 0) == directFirst;
      auto t0 = Clock::now();
      if (direct) {
        scene.Direct(s);
      } else {
        scene.Switch(s);
      }
      // Comes before the clock is read again, so the compiler cannot hold back or drop the writes
      // being timed.
      benchmark::ClobberMemory();
      const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
      (direct ? directNs : refreshNs) += ns;
    }
    s ^= 1;
  }
  bench::ReportRatio(state, "ColorAssignRefresh/ColorAssignDirect", directNs > 0 ? refreshNs / directNs : 0,
                     bench::Goal::AtMost, 2.0);
}
BENCHMARK(BM_ColorAssignRefreshRatio);

}  // namespace
