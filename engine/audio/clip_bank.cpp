/*
 * Maps resource paths to clips and synthesizes each recipe at most once per Add, on the calling
 * thread or the background one. One mutex guards the entries, but synthesis runs without it; the
 * making flag marks such an entry, and other threads that need it wait on _made.
 */
#include "engine/audio/clip_bank.h"

#include "engine/assets/template_library.h"

namespace wb {

ClipBank::ClipBank(int sampleRate) : _rate(sampleRate) {
    for (auto& named : BuiltInRecipes()) Add(std::move(named.name), std::move(named.recipe));
}

ClipBank::~ClipBank() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    // Joined after the lock is released: the worker needs the mutex to store its clip and to see
    // _stopping, so joining with it held would deadlock.
    if (_worker.joinable()) _worker.join();
}

void ClipBank::SynthesizeInBackground() {
    std::lock_guard lock(_mutex);
    if (_worker.joinable() || _stopping) return;
    _worker = std::thread([this] { _Background(); });
}

void ClipBank::_Background() {
    std::unique_lock lock(_mutex);
    std::vector<std::string> paths;
    // The paths are copied because _Make lets go of the lock, during which other threads may
    // change the map. A path added later is not part of this pass and is made when Get asks for
    // it.
    for (const auto& [path, entry] : _entries) paths.push_back(path);
    for (const std::string& path : paths) {
        if (_stopping) return;
        _Make(lock, path);
    }
}

std::shared_ptr<AudioClip> ClipBank::_Make(std::unique_lock<std::mutex>& lock, const std::string& path) {
    for (;;) {
        // Looked up again after every wait, since an Add that was also waiting may have replaced
        // the entry in the meantime.
        auto it = _entries.find(path);
        if (it == _entries.end()) return nullptr;
        Entry& e = it->second;
        if (e.clip) return e.clip;
        if (!e.making) break;
        _made.wait(lock);  // another thread is making it
    }
    Entry& e = _entries.find(path)->second;
    e.making = true;
    // Copied so that synthesis does not read the shared entry while the lock is released.
    const SynthRecipe recipe = e.recipe;
    lock.unlock();
    auto clip = std::make_shared<AudioClip>(Synthesize(path, recipe, _rate));
    lock.lock();
    // Add waits while a clip is being made, so the entry is still this one.
    Entry& done = _entries.find(path)->second;
    done.making = false;
    done.clip = clip;
    _made.notify_all();
    return clip;
}

void ClipBank::Add(std::string path, SynthRecipe recipe) {
    std::unique_lock lock(_mutex);
    _made.wait(lock, [&] {
        auto it = _entries.find(path);
        return it == _entries.end() || !it->second.making;
    });
    // Replacing an entry drops the bank's clip, so the next Get synthesizes the new recipe;
    // holders of the old clip keep it.
    _entries.insert_or_assign(std::move(path), Entry{std::move(recipe), nullptr});
}

void ClipBank::Add(std::string path, std::shared_ptr<AudioClip> clip) {
    std::unique_lock lock(_mutex);
    _made.wait(lock, [&] {
        auto it = _entries.find(path);
        return it == _entries.end() || !it->second.making;
    });
    _entries.insert_or_assign(std::move(path), Entry{{}, std::move(clip)});
}

std::shared_ptr<AudioClip> ClipBank::Get(std::string_view path) {
    std::unique_lock lock(_mutex);
    auto it = _entries.find(path);
    if (it == _entries.end()) return nullptr;
    if (it->second.clip) return it->second.clip;
    const std::string key = it->first;
    return _Make(lock, key);
}

bool ClipBank::Has(std::string_view path) const {
    std::lock_guard lock(_mutex);
    return _entries.find(path) != _entries.end();
}

std::vector<std::string> ClipBank::Paths() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    out.reserve(_entries.size());
    for (const auto& [path, entry] : _entries) out.push_back(path);
    return out;
}

void InstallClipLoader(TemplateLibrary& library, std::shared_ptr<ClipBank> bank) {
    // Copied into the loader to turn files back into keys: with root "content",
    // "content/Sounds/HammerHit" becomes "Sounds/HammerHit". The loader also shares ownership of
    // the bank.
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
