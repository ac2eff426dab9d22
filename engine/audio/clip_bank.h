#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace wb {

class TemplateLibrary;

// Clips by resource path ("Sounds/HammerHit"). Recipes are synthesized on
// first use and the clip is then shared. SynthesizeInBackground makes them
// all on a thread of the bank's own meanwhile, so start-up need not wait
// for sounds: a clip asked for before its turn is made at once (or waited
// for, when the thread is making it). Safe to use from several threads.
class ClipBank {
public:
    // Holds the built-in recipes.
    explicit ClipBank(int sampleRate = kSynthSampleRate);
    // Stops the background thread after the clip it is making.
    ~ClipBank();
    ClipBank(const ClipBank&) = delete;
    ClipBank& operator=(const ClipBank&) = delete;

    // Starts making every recipe's clip not made yet, in path order, on a
    // thread of its own; once only.
    void SynthesizeInBackground();

    void Add(std::string path, SynthRecipe recipe);
    void Add(std::string path, std::shared_ptr<AudioClip> clip);

    // nullptr for an unknown path.
    std::shared_ptr<AudioClip> Get(std::string_view path);
    bool Has(std::string_view path) const;
    std::vector<std::string> Paths() const;
    int sampleRate() const { return _rate; }

private:
    struct Entry {
        SynthRecipe recipe;
        std::shared_ptr<AudioClip> clip;
        bool making = false;  // a thread is synthesizing it (without the lock)
    };
    // Makes the clip of the entry at path unless there is one; call with the
    // lock held, which is let go while synthesizing.
    std::shared_ptr<AudioClip> _Make(std::unique_lock<std::mutex>& lock, const std::string& path);
    void _Background();

    int _rate;
    mutable std::mutex _mutex;
    std::condition_variable _made;
    std::map<std::string, Entry, std::less<>> _entries;
    bool _stopping = false;
    std::thread _worker;
};

// Lets templates name clips: an AudioClip setting such as "Sounds/HammerHit"
// is served from the bank.
void InstallClipLoader(TemplateLibrary& library, std::shared_ptr<ClipBank> bank);

}  // namespace wb
