#include "engine/audio/clip_bank.h"

#include "engine/assets/template_library.h"

namespace wb {

ClipBank::ClipBank(int sampleRate) : _rate(sampleRate) {
    for (auto& named : BuiltInRecipes()) Add(std::move(named.name), std::move(named.recipe));
}

void ClipBank::Add(std::string path, SynthRecipe recipe) {
    _entries.insert_or_assign(std::move(path), Entry{std::move(recipe), nullptr});
}

void ClipBank::Add(std::string path, std::shared_ptr<AudioClip> clip) {
    _entries.insert_or_assign(std::move(path), Entry{{}, std::move(clip)});
}

std::shared_ptr<AudioClip> ClipBank::Get(std::string_view path) {
    auto it = _entries.find(path);
    if (it == _entries.end()) return nullptr;
    Entry& e = it->second;
    if (!e.clip) e.clip = std::make_shared<AudioClip>(Synthesize(it->first, e.recipe, _rate));
    return e.clip;
}

bool ClipBank::Has(std::string_view path) const {
    return _entries.find(path) != _entries.end();
}

std::vector<std::string> ClipBank::Paths() const {
    std::vector<std::string> out;
    out.reserve(_entries.size());
    for (const auto& [path, entry] : _entries) out.push_back(path);
    return out;
}

void InstallClipLoader(TemplateLibrary& library, std::shared_ptr<ClipBank> bank) {
    const std::filesystem::path root = library.contentRoot();
    library.AddAssetLoader<AudioClip>(
        [bank = std::move(bank), root](const std::filesystem::path& file) -> std::shared_ptr<AudioClip> {
            // The library hands over the file the path names; the bank is keyed
            // by the resource path itself.
            const std::string path = file.lexically_relative(root).generic_string();
            return bank->Get(path);
        });
}

}  // namespace wb
