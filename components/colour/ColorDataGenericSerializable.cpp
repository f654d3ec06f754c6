// The generic colour data: building the lookup maps, listing, sorting and clearing the IDs.
#include "components/colour/ColorDataGenericSerializable.h"

#include <algorithm>

#include "engine/device/Format.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

// Keeps seven lists of records, each with a map for lookup by ID. The lists are the source:
// `CacheDicts` derives the maps from them, and the assign components search the maps, so it has to
// run after a list is filled. Sorting changes only the lists, listing reads only the maps, and
// clearing empties both. The sort is stable, so among records with the same ID the first stays
// first.
template <class R>
void SortList(std::vector<std::shared_ptr<R>>& list) {
  std::stable_sort(list.begin(), list.end(), [](const std::shared_ptr<R>& a, const std::shared_ptr<R>& b) {
    return ColorDataGenericSerializable::_comparer(a, b);
  });
}

template <class R>
void AppendKeys(const CDIDDict<R>& dict, std::vector<std::string>& out) {
  out.insert(out.end(), dict.Keys().begin(), dict.Keys().end());
}

}  // namespace

// A strict ordering, as the sort requires: two empty slots compare as equal, and an empty slot
// comes before a record but not the reverse.
bool ColorDataGenericSerializable::_comparer(const std::shared_ptr<CDIDBase>& a,
                                             const std::shared_ptr<CDIDBase>& b) {
  // Empty slots sort first so that a list with a hole can still be sorted.
  if (!a || !b) return !a && b;
  return engine::CompareCulture(a->ID, b->ID) < 0;
}

// Rebuilds one map from its list, skipping empty slots and repeated IDs with an error for each.
template <class R>
void ColorDataGenericSerializable::CacheListToDict(const std::vector<std::shared_ptr<R>>& list,
                                                   CDIDDict<R>& dict) {
  if (list.empty()) {
    dict.Clear();
    return;
  }
  // Equal counts are taken to mean the map is current. A list of 5 with one empty slot gives 4
  // keys, so it is rebuilt, and its error logged again, on each call.
  if (dict.Count() == list.size()) return;
  dict.Clear();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::shared_ptr<R>& record = list[i];
    if (!record) {
      const engine::TypeInfo* type = engine::TypeRegistry::Of<R>();
      engine::Log::Error("Empty " + (type ? type->name : std::string("entry")) + " at index " +
                         std::to_string(i) + "; it is left out");
      continue;
    }
    // The first record with an ID keeps the key; a later one stays in the list but lookups by ID
    // do not find it.
    if (!dict.Add(record->ID, record))
      engine::Log::Error("Existing ID for CDColorID \"" + record->ID + "\" at index " + std::to_string(i));
  }
}

void ColorDataGenericSerializable::CacheDicts() {
  CacheListToDict(ColorList, ColorDict);
  CacheListToDict(GradientList, GradientDict);
  CacheListToDict(SpriteList, SpriteDict);
  CacheListToDict(MaterialList, MaterialDict);
  CacheListToDict(TextureList, TextureDict);
  CacheListToDict(StandardShaderList, StandardShaderDict);
  CacheListToDict(ShaderPropList, ShaderPropDict);
}

// Reflects the maps as last built, so call `CacheDicts` first. An ID used by two kinds, such as a
// colour and a sprite, is returned twice.
std::vector<std::string> ColorDataGenericSerializable::GetAllIDs() const {
  std::vector<std::string> ids;
  AppendKeys(ColorDict, ids);
  AppendKeys(GradientDict, ids);
  AppendKeys(SpriteDict, ids);
  AppendKeys(MaterialDict, ids);
  AppendKeys(TextureDict, ids);
  AppendKeys(StandardShaderDict, ids);
  AppendKeys(ShaderPropDict, ids);
  return ids;
}

void ColorDataGenericSerializable::SortIDs() {
  SortList(ColorList);
  SortList(GradientList);
  SortList(SpriteList);
  SortList(MaterialList);
  SortList(TextureList);
  SortList(StandardShaderList);
  SortList(ShaderPropList);
}

// With the lists empty, `CacheDicts` takes its empty-list branch for each kind and clears the maps
// too.
void ColorDataGenericSerializable::ClearAllIDs() {
  ColorList.clear();
  GradientList.clear();
  SpriteList.clear();
  MaterialList.clear();
  TextureList.clear();
  StandardShaderList.clear();
  ShaderPropList.clear();
  CacheDicts();
}

// Only the lists are registered as fields; the maps can be derived from them again.
ENGINE_REGISTER_TYPE(ColorDataGenericSerializable) {
  type.Namespace("Quillfen.ZyrFramework.ColorData");
  type.Field("ColorList", &ColorDataGenericSerializable::ColorList);
  type.Field("GradientList", &ColorDataGenericSerializable::GradientList);
  type.Field("SpriteList", &ColorDataGenericSerializable::SpriteList);
  type.Field("MaterialList", &ColorDataGenericSerializable::MaterialList);
  type.Field("TextureList", &ColorDataGenericSerializable::TextureList);
  type.Field("StandardShaderList", &ColorDataGenericSerializable::StandardShaderList);
  type.Field("ShaderPropList", &ColorDataGenericSerializable::ShaderPropList);
}
