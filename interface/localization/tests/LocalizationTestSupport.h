// Fixture of the localization tests: a content folder of its own for the text files, a data
// asset made in code, and the log's problems as one string.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/Content.h"
#include "engine/object/Destroy.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/testing/EngineTest.h"
#include "interface/localization/LocalizationDataManager.h"
#include "interface/localization/LocalizationRuntimeManager.h"

namespace localization_testing {

/// A language of `LocalizationTest::MakeData`: ID (also its folder), locale entries, system language.
struct Lang {
  std::string id;
  std::vector<std::string> locales;
  engine::SystemLanguage system = engine::SystemLanguage::English;
};

class LocalizationTest : public engine::testing::EngineTest {
 protected:
  LocalizationTest() {
    content = temp.path() / "content";
    std::filesystem::create_directories(content / "resources");
    engine::Content::SetRoot(content);
  }

  /// Writes a file under content/resources/ (folders made as needed).
  void WriteResource(const std::string& relativePath, const std::string& text) {
    std::filesystem::path p = content / "resources" / relativePath;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }

  /// A data asset with prefix "Loc/" and one language per entry (folder = ID), tables built.
  LocalizationDataManager* MakeData(const std::vector<Lang>& languages,
                                    LanguageDetectionMode mode = LanguageDetectionMode::ChosenAndSave) {
    auto* data = engine::CreateAsset<LocalizationDataManager>("Localization");
    data->ResourcesFolderPrefix = "Loc/";
    data->LanguageDetectionMode = mode;
    for (const Lang& l : languages) {
      LanguageData& d = data->LanguageDataList.emplace_back();
      d.LanguageID = l.id;
      d.RootFolderLocation = l.id;
      d.LanguageIDsList = l.locales;
      d.SystemLanguage = l.system;
    }
    data->ReloadData();
    return data;
  }

  /// Writes `lines` as the one text file "texts" of language folder `id`.
  void WriteTexts(const std::string& id, const std::string& lines) {
    WriteResource("Loc/" + id + "/texts.txt", lines);
  }

  /// A manager on a new active object over `data` (wakes at once).
  LocalizationRuntimeManager* MakeManager(LocalizationDataManager* data,
                                          const std::string& name = "Localization") {
    engine::GameObject* go = Make(name);
    go->SetActive(false);
    auto* manager = go->AddComponent<LocalizationRuntimeManager>();
    manager->LocalizationDataManager = engine::Ref<LocalizationDataManager>(data);
    go->SetActive(true);
    return manager;
  }

  /// The values written under "language" since the journal was last cleared, joined by spaces.
  std::string LanguageWrites() {
    std::string out;
    for (const auto& e : rt->prefs().journal()) {
      if (e.kind != engine::PrefsJournalEntry::Set || e.key != "language") continue;
      if (!out.empty()) out += ' ';
      out += e.value;
    }
    rt->prefs().ClearJournal();
    return out;
  }

  std::filesystem::path content;
};

}  // namespace localization_testing
