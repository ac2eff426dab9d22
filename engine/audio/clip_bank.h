#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace wb {

class TemplateLibrary;

// Clips by resource path ("Sounds/HammerHit"). Recipes are synthesized on
// first use and the clip is then shared.
class ClipBank {
public:
    // Holds the built-in recipes.
    explicit ClipBank(int sampleRate = kSynthSampleRate);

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
    };
    int _rate;
    std::map<std::string, Entry, std::less<>> _entries;
};

// Lets templates name clips: an AudioClip setting such as "Sounds/HammerHit"
// is served from the bank.
void InstallClipLoader(TemplateLibrary& library, std::shared_ptr<ClipBank> bank);

}  // namespace wb
