#include "engine/app/app_options.h"

#include <charconv>

namespace wb {

namespace {
std::optional<long long> ToInt(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || p != end) return std::nullopt;
    return value;
}
}  // namespace

std::string AppOptions::Get(const std::string& name, const std::string& fallback) const {
    auto it = extra.find(name);
    return it == extra.end() ? fallback : it->second;
}

int AppOptions::GetInt(const std::string& name, int fallback) const {
    auto it = extra.find(name);
    if (it == extra.end()) return fallback;
    auto v = ToInt(it->second);
    return v ? static_cast<int>(*v) : fallback;
}

AppOptions AppOptions::Parse(int argc, const char* const* argv) {
    AppOptions o;
    // Options that take a value; every other "--name" is a flag.
    static const char* const kValued[] = {"--frames",     "--data-dir",         "--content", "--seed",
                                          "--screenshot", "--screenshots",      "--scene",   "--levels",
                                          "--report",     "--screenshot-every", "--width",   "--height"};
    auto takesValue = [](const std::string& a) {
        for (const char* v : kValued)
            if (a == v) return true;
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--", 0) != 0) {
            o.errors.push_back("unexpected argument \"" + arg + "\"");
            continue;
        }
        std::string value;
        if (takesValue(arg)) {
            if (i + 1 >= argc) {
                o.errors.push_back(arg + " needs a value");
                continue;
            }
            value = argv[++i];
        }
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--check-content") {
            o.checkContent = true;
        } else if (arg == "--frames") {
            auto v = ToInt(value);
            if (!v || *v < 0) {
                o.errors.push_back("--frames needs a non-negative integer");
            } else {
                o.frames = static_cast<int>(*v);
            }
        } else if (arg == "--seed") {
            auto v = ToInt(value);
            if (!v || *v < 0) {
                o.errors.push_back("--seed needs a non-negative integer");
            } else {
                o.seed = static_cast<unsigned>(*v);
            }
        } else if (arg == "--screenshot-every" || arg == "--width" || arg == "--height") {
            auto v = ToInt(value);
            if (!v || *v < 1 || *v > 16384) {
                o.errors.push_back(arg + " needs a whole number from 1 to 16384");
            } else if (arg == "--screenshot-every") {
                o.screenshotEvery = static_cast<int>(*v);
            } else if (arg == "--width") {
                o.width = static_cast<int>(*v);
            } else {
                o.height = static_cast<int>(*v);
            }
        } else if (arg == "--data-dir") {
            o.dataDir = value;
        } else if (arg == "--content") {
            o.contentDir = value;
        } else if (arg == "--screenshot") {
            o.screenshot = value;
        } else if (arg == "--screenshots") {
            o.screenshots = value;
        } else if (arg == "--scene") {
            o.scene = value;
        } else {
            o.extra[arg.substr(2)] = value;
        }
    }
    return o;
}

}  // namespace wb
