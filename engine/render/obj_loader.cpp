/*
 * Reads Wavefront OBJ text into a mesh and writes a mesh back as OBJ. The parser goes line by
 * line, collecting positions, texture coordinates and normals in separate lists, while faces turn
 * their index combinations into vertex numbers stored per group. A mesh vertex has a single index
 * for all its attributes, so a position used with several combinations is split into extra
 * vertices. Their final numbers depend on the total of positions, so they are settled in one build
 * step after the last line. The first error stops the parsing and is returned in place of a mesh.
 */
#include "engine/render/obj_loader.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>
#include <vector>

namespace wb {

namespace {

// Counting '\r' as space keeps it off the last token of lines that end in "\r\n"; '\n' isn't
// needed because lines are already split on it.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// The tokens are views into the line, so they are valid only as long as the text being parsed.
std::vector<std::string_view> SplitTokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsSpace(line[i])) ++i;
        if (i > start) tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

// from_chars doesn't accept a leading '+', so it is skipped here. The whole token must be used up:
// "1.5x" fails rather than reading as 1.5.
bool ParseFloat(std::string_view s, float& out) {
    const char* end = s.data() + s.size();
    const char* begin = s.data();
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}

// Follows the same rules as ParseFloat. Empty text fails, which is how a corner such as "/2" is
// refused for its missing vertex index.
bool ParseInt(std::string_view s, long& out) {
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && !s.empty();
}

// One face corner as indices into the three attribute lists. In _claimed, a v of -1 marks a
// position that no face has used yet.
struct Corner {
    long v = -1, t = -1, n = -1;  // zero-based; -1 when absent
};

class ObjParser {
public:
    explicit ObjParser(std::string_view source) : _source(source) {}

    // To be called once per parser, since the error and the group lists are moved out. Without a
    // further '\n' the line end becomes text.size(), which puts lineStart one past it and ends the
    // loop.
    ObjResult Parse(std::string_view text) {
        std::size_t lineStart = 0;
        while (lineStart <= text.size() && _error.empty()) {
            std::size_t lineEnd = text.find('\n', lineStart);
            if (lineEnd == std::string_view::npos) lineEnd = text.size();
            ++_line;
            _ParseLine(text.substr(lineStart, lineEnd - lineStart));
            lineStart = lineEnd + 1;
        }
        ObjResult result;
        if (!_error.empty()) {
            result.error = std::move(_error);
            return result;
        }
        result.mesh = _Build();
        return result;
    }

private:
    // Keeps the first message only. A non-empty _error is also the signal that stops the loop in
    // Parse.
    void _Fail(const std::string& what) {
        if (_error.empty()) _error = std::string(_source) + ":" + std::to_string(_line) + ": " + what;
    }

    void _ParseLine(std::string_view line) {
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto tokens = SplitTokens(line);
        if (tokens.empty()) return;
        const std::string_view kind = tokens[0];
        // Keywords outside this chain, such as usemtl or s, are passed over without an error.
        if (kind == "v")
            _ParseVertex(tokens);
        else if (kind == "vt")
            _ParseUv(tokens);
        else if (kind == "vn")
            _ParseNormal(tokens);
        else if (kind == "f")
            _ParseFace(tokens);
        else if (kind == "g" || kind == "o")
            _SelectGroup(tokens);
    }

    // Token 0 is the keyword, so numbers start at 1. The caller must have checked that at least
    // `count` of them follow.
    bool _Floats(const std::vector<std::string_view>& tokens, float* out, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (!ParseFloat(tokens[i + 1], out[i])) {
                _Fail("'" + std::string(tokens[i + 1]) + "' is not a number");
                return false;
            }
        }
        return true;
    }

    void _ParseVertex(const std::vector<std::string_view>& tokens) {
        const std::size_t n = tokens.size() - 1;
        if (n != 3 && n != 4 && n != 6 && n != 7) {
            _Fail("a vertex needs x y z, x y z w, or x y z followed by r g b [a]");
            return;
        }
        // A fourth number alone is w: it must parse, but is then dropped. With six or seven
        // numbers the last ones are a colour, whose alpha is 1 when left out.
        float f[7] = {0, 0, 0, 1, 1, 1, 1};
        if (!_Floats(tokens, f, n)) return;
        _positions.emplace_back(f[0], f[1], f[2]);
        if (n >= 6) {
            // The position is already stored, hence the - 1. If the third vertex is the first with
            // a colour, two whites are filled in before it, so colours and positions keep the same
            // index.
            _colors.resize(_positions.size() - 1, Color::White());
            _colors.push_back(Color(f[3], f[4], f[5], n == 7 ? f[6] : 1.0f));
        }
    }

    void _ParseUv(const std::vector<std::string_view>& tokens) {
        const std::size_t n = tokens.size() - 1;
        if (n < 1 || n > 3) {
            _Fail("a texture coordinate needs u [v [w]]");
            return;
        }
        // A missing v stays 0, and w is read but not kept.
        float f[3] = {0, 0, 0};
        if (!_Floats(tokens, f, n)) return;
        _uvs.emplace_back(f[0], f[1]);
    }

    void _ParseNormal(const std::vector<std::string_view>& tokens) {
        if (tokens.size() != 4) {
            _Fail("a normal needs x y z");
            return;
        }
        float f[3];
        if (!_Floats(tokens, f, 3)) return;
        _normals.emplace_back(f[0], f[1], f[2]);
    }

    // Resolves a 1-based or negative (relative) OBJ index against `count` entries.
    bool _Index(std::string_view text, std::size_t count, const char* what, long& out) {
        long raw = 0;
        if (!ParseInt(text, raw) || raw == 0) {
            _Fail(std::string("bad ") + what + " index '" + std::string(text) + "'");
            return false;
        }
        // `count` covers the entries read so far, so a face can refer only to lines above it. With
        // 10 entries, 3 resolves to 2, -1 to 9, and -11 to -1, which is rejected.
        const long resolved = raw > 0 ? raw - 1 : static_cast<long>(count) + raw;
        if (resolved < 0 || resolved >= static_cast<long>(count)) {
            _Fail(std::string(what) + " index " + std::to_string(raw) + " is out of range");
            return false;
        }
        out = resolved;
        return true;
    }

    void _ParseFace(const std::vector<std::string_view>& tokens) {
        if (tokens.size() < 4) {
            _Fail("a face needs at least 3 corners");
            return;
        }
        std::vector<Corner> corners;
        for (std::size_t i = 1; i < tokens.size(); ++i) {
            const std::string_view tok = tokens[i];
            Corner c;
            const std::size_t s1 = tok.find('/');
            const std::string_view vPart = tok.substr(0, s1);
            if (!_Index(vPart, _positions.size(), "vertex", c.v)) return;
            // Accepts v, v/t, v//n and v/t/n. In "7//3" the slashes are at 1 and 2, so the texture
            // part is empty and c.t stays -1, while the normal part is "3".
            if (s1 != std::string_view::npos) {
                const std::size_t s2 = tok.find('/', s1 + 1);
                const std::string_view tPart =
                    tok.substr(s1 + 1, s2 == std::string_view::npos ? tok.npos : s2 - s1 - 1);
                if (!tPart.empty() && !_Index(tPart, _uvs.size(), "texture coordinate", c.t)) return;
                if (s2 != std::string_view::npos) {
                    const std::string_view nPart = tok.substr(s2 + 1);
                    if (!nPart.empty() && !_Index(nPart, _normals.size(), "normal", c.n)) return;
                }
            }
            corners.push_back(c);
        }
        // Fetching the group only here means that a group without faces makes no sub-mesh. The
        // reference stays valid in the loop because _VertexFor doesn't touch _groups.
        auto& list = _CurrentGroup();
        // Splits the polygon into a fan around its first corner, which keeps the winding: corners
        // 0 to 3 give (0,1,2) and (0,2,3).
        for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
            list.push_back(_VertexFor(corners[0]));
            list.push_back(_VertexFor(corners[i]));
            list.push_back(_VertexFor(corners[i + 1]));
        }
    }

    // Only remembers the name, so going back to an earlier one continues its sub-mesh. Words are
    // joined by single spaces, and a nameless line selects the same "default" as faces before any
    // group line.
    void _SelectGroup(const std::vector<std::string_view>& tokens) {
        std::string name;
        for (std::size_t i = 1; i < tokens.size(); ++i) {
            if (!name.empty()) name += ' ';
            name += tokens[i];
        }
        _group = name.empty() ? "default" : name;
    }

    // Groups are appended at their first face, which sets the sub-mesh order; the map only finds
    // them by name.
    std::vector<std::uint32_t>& _CurrentGroup() {
        const auto it = _groupIndex.find(_group);
        if (it != _groupIndex.end()) return _groups[it->second];
        _groupIndex.emplace(_group, _groups.size());
        _groups.emplace_back();
        return _groups.back();
    }

    // Placeholder index for a corner: positions keep their own index the first
    // time, later different combinations become extras (resolved in _Build).
    std::uint32_t _VertexFor(const Corner& c) {
        const auto v = static_cast<std::size_t>(c.v);
        // More positions may have been read since the last face.
        if (_claimed.size() < _positions.size()) _claimed.resize(_positions.size(), Corner{});
        Corner& slot = _claimed[v];
        if (slot.v < 0) {
            slot = c;
            return static_cast<std::uint32_t>(v);
        }
        if (slot.t == c.t && slot.n == c.n) return static_cast<std::uint32_t>(v);
        // Adding 1 turns an absent index into 0. Large indices can overlap in the key, so
        // different corners may share one; the full comparison below settles which entry matches.
        const std::uint64_t key = (static_cast<std::uint64_t>(c.v) << 42) ^
                                  (static_cast<std::uint64_t>(c.t + 1) << 21) ^
                                  static_cast<std::uint64_t>(c.n + 1);
        for (auto [it, end] = _extraIndex.equal_range(key); it != end; ++it) {
            const Corner& e = _extras[it->second];
            if (e.v == c.v && e.t == c.t && e.n == c.n)
                return kExtraBit | static_cast<std::uint32_t>(it->second);
        }
        _extraIndex.emplace(key, _extras.size());
        _extras.push_back(c);
        return kExtraBit | static_cast<std::uint32_t>(_extras.size() - 1);
    }

    // Lays out the vertices as all positions in file order, followed by the extras.
    Mesh _Build() {
        const std::size_t base = _positions.size();
        const std::size_t total = base + _extras.size();
        _claimed.resize(base, Corner{});
        std::vector<Corner> sources(total);
        for (std::size_t i = 0; i < base; ++i) {
            sources[i] = _claimed[i];
            // Positions without a face still have v at -1 here. Setting it keeps them in the mesh
            // and makes the lookups by c.v below valid.
            sources[i].v = static_cast<long>(i);
        }
        for (std::size_t i = 0; i < _extras.size(); ++i) sources[base + i] = _extras[i];

        std::vector<vec3> positions(total);
        std::vector<vec2> uvs;
        std::vector<vec3> normals;
        std::vector<Color> colors;
        // One corner with a texture coordinate is enough to give the mesh the channel, with (0,0)
        // where it is absent. Normals are all or nothing: a single corner without one discards the
        // file's normals, and they are recalculated.
        bool anyUv = false, allNormals = !_normals.empty();
        for (const auto& list : _groups) {
            for (std::uint32_t idx : list) {
                const Corner& c = idx & kExtraBit ? _extras[idx & ~kExtraBit] : _claimed[idx];
                anyUv |= c.t >= 0;
                allNormals &= c.n >= 0;
            }
        }
        if (anyUv) uvs.assign(total, vec2(0.0f));
        if (allNormals) normals.assign(total, vec3(0, 1, 0));
        if (!_colors.empty()) {
            // Fills in white for vertices that follow the last coloured one.
            _colors.resize(base, Color::White());
            colors.resize(total);
        }
        for (std::size_t i = 0; i < total; ++i) {
            const Corner& c = sources[i];
            positions[i] = _positions[static_cast<std::size_t>(c.v)];
            if (anyUv && c.t >= 0) uvs[i] = _uvs[static_cast<std::size_t>(c.t)];
            if (allNormals && c.n >= 0) normals[i] = _normals[static_cast<std::size_t>(c.n)];
            if (!colors.empty()) colors[i] = _colors[static_cast<std::size_t>(c.v)];
        }

        Mesh mesh;
        mesh.SetVertices(std::move(positions));
        mesh.SetUv0(std::move(uvs));
        mesh.SetColors(std::move(colors));
        mesh.SetSubMeshCount(static_cast<int>(_groups.size()));
        for (std::size_t g = 0; g < _groups.size(); ++g) {
            std::vector<std::uint32_t> list = std::move(_groups[g]);
            for (std::uint32_t& idx : list) {
                // With 4 positions, extra 1 becomes vertex 5.
                if (idx & kExtraBit) idx = static_cast<std::uint32_t>(base) + (idx & ~kExtraBit);
            }
            mesh.SetTriangles(std::move(list), static_cast<int>(g));
        }
        if (allNormals)
            mesh.SetNormals(std::move(normals));
        else
            mesh.RecalculateNormals();
        mesh.RecalculateTangents();
        return mesh;
    }

    // Tells an index into _extras from a plain position index; the low 31 bits hold the index
    // itself.
    static constexpr std::uint32_t kExtraBit = 0x80000000u;

    std::string_view _source;
    std::size_t _line = 0;
    std::string _error;
    std::vector<vec3> _positions;
    std::vector<Color> _colors;
    std::vector<vec2> _uvs;
    std::vector<vec3> _normals;
    // First combination used with each position; it takes the position's own index.
    std::vector<Corner> _claimed;
    std::vector<Corner> _extras;
    std::unordered_multimap<std::uint64_t, std::size_t> _extraIndex;
    std::string _group = "default";
    std::map<std::string, std::size_t> _groupIndex;
    std::vector<std::vector<std::uint32_t>> _groups;
};

void AppendFloat(std::string& out, float f) {
    char buf[32];
    // Shortest text that reads back to the same float.
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof(buf), f);
    out.append(buf, ec == std::errc() ? ptr : buf);
}

}  // namespace

ObjResult ParseObj(std::string_view text, std::string_view sourceName) {
    return ObjParser(sourceName).Parse(text);
}

ObjResult LoadObj(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ObjResult result;
        result.error = path.string() + ": cannot be opened";
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseObj(text.str(), path.string());
}

// Corners use one number for all their attributes, so ParseObj meets a single combination per
// position and creates no extras. Colours go after the position as r g b a, the seven-number form
// that _ParseVertex accepts.
std::string WriteObj(const Mesh& mesh) {
    std::string out = "# Workbench mesh\n";
    const auto& v = mesh.Vertices();
    const bool colors = !mesh.Colors().empty(), uvs = !mesh.Uv0().empty(), normals = !mesh.Normals().empty();
    for (std::size_t i = 0; i < v.size(); ++i) {
        out += "v";
        for (float f : {v[i].x, v[i].y, v[i].z}) {
            out += ' ';
            AppendFloat(out, f);
        }
        if (colors) {
            const Color& c = mesh.Colors()[i];
            for (float f : {c.r, c.g, c.b, c.a}) {
                out += ' ';
                AppendFloat(out, f);
            }
        }
        out += '\n';
    }
    if (uvs) {
        for (const vec2& t : mesh.Uv0()) {
            out += "vt ";
            AppendFloat(out, t.x);
            out += ' ';
            AppendFloat(out, t.y);
            out += '\n';
        }
    }
    if (normals) {
        for (const vec3& n : mesh.Normals()) {
            out += "vn";
            for (float f : {n.x, n.y, n.z}) {
                out += ' ';
                AppendFloat(out, f);
            }
            out += '\n';
        }
    }
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& tris = mesh.Triangles(s);
        // An empty sub-mesh writes no group, but the later ones keep their own number in the name.
        if (tris.empty()) continue;
        out += "g submesh" + std::to_string(s) + "\n";
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
            out += "f";
            for (int k = 0; k < 3; ++k) {
                // OBJ counts from 1. Vertex 0 is written as 1/1/1, 1/1, 1//1 or 1, depending on
                // which channels the mesh has.
                const std::string idx = std::to_string(tris[t + static_cast<std::size_t>(k)] + 1);
                out += ' ' + idx;
                if (uvs && normals)
                    out += '/' + idx + '/' + idx;
                else if (uvs)
                    out += '/' + idx;
                else if (normals)
                    out += "//" + idx;
            }
            out += '\n';
        }
    }
    return out;
}

}  // namespace wb
