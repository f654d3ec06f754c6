// The generic colour data of one scheme: seven ID-keyed entry lists and the lookup maps
// built from them on demand.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "components/colour/CDIDBase.h"
#include "components/colour/CDIDDict.h"
#include "engine/reflect/FieldCodec.h"

/// Colours, gradients, sprites, materials, textures, standard-material colour sets and shader
/// properties, each list keyed by entry ID. The maps are built by `CacheDicts()`; they are
/// not stored, and a map is taken to be current while its size matches its list's length.
class ColorDataGenericSerializable : public engine::Record {
 public:
  /// Colours by ID.
  std::vector<std::shared_ptr<CDColorID>> ColorList;
  /// Gradients by ID.
  std::vector<std::shared_ptr<CDGradientID>> GradientList;
  /// Sprites by ID.
  std::vector<std::shared_ptr<CDSpriteID>> SpriteList;
  /// Materials by ID.
  std::vector<std::shared_ptr<CDMaterialID>> MaterialList;
  /// Textures by ID.
  std::vector<std::shared_ptr<CDTextureID>> TextureList;
  /// Standard-material colour sets by ID.
  std::vector<std::shared_ptr<CDSSAEID>> StandardShaderList;
  /// Shader properties by ID.
  std::vector<std::shared_ptr<CDShaderProp>> ShaderPropList;

  /// Lookup of `ColorList` (after `CacheDicts()`).
  CDIDDict<CDColorID> ColorDict;
  /// Lookup of `GradientList`.
  CDIDDict<CDGradientID> GradientDict;
  /// Lookup of `SpriteList`.
  CDIDDict<CDSpriteID> SpriteDict;
  /// Lookup of `MaterialList`.
  CDIDDict<CDMaterialID> MaterialDict;
  /// Lookup of `TextureList`.
  CDIDDict<CDTextureID> TextureDict;
  /// Lookup of `StandardShaderList`.
  CDIDDict<CDSSAEID> StandardShaderDict;
  /// Lookup of `ShaderPropList`.
  CDIDDict<CDShaderProp> ShaderPropDict;

  /// Orders two entries by ID with the culture-aware comparison (true when `a` goes first).
  static bool _comparer(const std::shared_ptr<CDIDBase>& a, const std::shared_ptr<CDIDBase>& b);

  /// Builds the seven maps from the seven lists, colours first. A map whose size already
  /// matches its list is kept; duplicate IDs are logged and the first entry wins.
  void CacheDicts();
  /// Every ID of the seven maps, colours first and shader properties last, each in the order added.
  std::vector<std::string> GetAllIDs() const;
  /// Sorts each list by ID, ascending (the maps are left as they are).
  void SortIDs();
  /// Empties the seven lists and the seven maps.
  void ClearAllIDs();

  /// The map rule shared by the seven kinds: an empty list empties the map; a map of the list's
  /// size is kept; otherwise the map is rebuilt in list order, a repeated ID (or an empty slot) being
  /// logged as an error and left out.
  template <class R>
  static void CacheListToDict(const std::vector<std::shared_ptr<R>>& list, CDIDDict<R>& dict);
};
