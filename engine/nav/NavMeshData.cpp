// Reading a navigation asset's blob from the content folder.
#include "engine/nav/NavMeshData.h"

#include "engine/data/Content.h"

namespace engine {

// Throws away the bytes held for the old path, those given through SetBlob included, so the next
// Blob() call reads the new file.
void NavMeshData::set_dataPath(std::string value) {
  dataPath_ = std::move(value);
  blob_.clear();
  loaded_ = false;
}

// Setting loaded_ makes Blob() hand out these bytes without reading a file, even when dataPath_ is
// set.
void NavMeshData::SetBlob(std::vector<std::uint8_t> bytes) {
  blob_ = std::move(bytes);
  loaded_ = true;
}

std::string NavMeshData::SourceName() const {
  if (!dataPath_.empty()) return "'" + dataPath_ + "'";
  return "the data baked for '" + name() + "'";
}

// On success `out` points at the member itself, so the caller does not own it and a later SetBlob
// or set_dataPath changes the bytes behind it. A failed read leaves loaded_ false, and the next
// call tries the file again.
bool NavMeshData::Blob(const std::vector<std::uint8_t>*& out, std::string& error) {
  out = nullptr;
  if (!loaded_) {
    if (dataPath_.empty()) {
      error = "navigation data '" + name() + "' has neither a data file nor baked bytes";
      return false;
    }
    std::string text;
    std::string why;
    // Content refuses absolute paths, ".." parts and links out of the folder.
    if (!Content::ReadText(dataPath_, text, why)) {
      error = "navigation data file '" + dataPath_ + "' cannot be read: " + why;
      return false;
    }
    blob_.assign(text.begin(), text.end());
    loaded_ = true;
  }
  out = &blob_;
  return true;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::NavMeshBuildSettings) {
  type.Field("agentRadius", &NavMeshBuildSettings::agentRadius);
  type.Field("agentHeight", &NavMeshBuildSettings::agentHeight);
  type.Field("agentClimb", &NavMeshBuildSettings::agentClimb);
  type.Field("agentSlope", &NavMeshBuildSettings::agentSlope);
  type.Field("cellSize", &NavMeshBuildSettings::cellSize);
  type.Field("cellHeight", &NavMeshBuildSettings::cellHeight);
  type.Field("minRegionArea", &NavMeshBuildSettings::minRegionArea);
}

// The bytes and loaded_ are not registered: an asset filled from its fields starts unloaded and
// reads its file on the first Blob() call.
ENGINE_REGISTER_TYPE(engine::NavMeshData) {
  type.Base<Asset>();
  type.Field("settings", &NavMeshData::settings_);
  type.Field("position", &NavMeshData::position_);
  type.Field("rotation", &NavMeshData::rotation_);
  type.Field("dataPath", &NavMeshData::dataPath_);
}
