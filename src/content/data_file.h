// Reading the game's JSON data files. Every problem is a DataError whose message names the file
// and the place in it (line and column for a syntax error, the JSON path for a wrong value), and
// a scene never starts with half its data.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/scene.h"

namespace wildpath::content {

struct DataError : engine::SceneBuildError {
  using engine::SceneBuildError::SceneBuildError;
};

/// Where the game's data may be, in order: beside an installed executable (../share/wildpath/assets),
/// the installed data folder, the source tree's assets folder.
std::vector<std::string> assetDirCandidates(const std::string& executable);
/// `env` if set and not empty, else the first candidate that holds levels.json, else the last one.
std::string findAssetDir(const char* env, const std::string& executable);
/// The folder holding the game's data: findAssetDir for $WILDPATH_ASSETS and this executable.
std::string assetDir();
/// The model pack: $WILDPATH_MODEL_PACK if set, else models.pack in the data folder if it is there
/// (an installed game), else the one the build wrote.
std::string modelPackPath();
/// The installed game's fonts folder, beside its assets folder (it may not exist).
std::string fontDir();
/// Parse a file under assetDir(); throws DataError naming the file and the line and column.
nlohmann::json readDataFile(const std::string& relativePath);
/// The most a data file may hold: a parsed file takes many times its bytes, and the game's levels at
/// their limits (LevelLimits) take well under half of it.
inline constexpr size_t kMaxDataFileBytes = size_t{16} << 20;
/// Parse JSON text; `name` is what error messages call it.
nlohmann::json parseData(const std::string& text, const std::string& name);

/// A cursor into a parsed file that knows its path, so a wrong value names its place:
/// "levels.json: /levels/3/route: expected an array".
class DataNode {
 public:
  DataNode(const nlohmann::json& j, std::string file, std::string path = "")
      : j_(&j), file_(std::move(file)), path_(std::move(path)) {}

  DataNode operator[](const std::string& key) const;
  DataNode operator[](size_t index) const;
  bool has(const std::string& key) const;
  size_t size() const;  ///< elements of an array (throws for anything else)

  int asInt() const;
  int asInt(int lo, int hi) const;  ///< inclusive range check
  float asFloat() const;
  float asFloat(float lo, float hi) const;
  bool asBool() const;
  std::string asString() const;
  engine::Vec2 asVec2() const;
  engine::Vec3 asVec3() const;
  std::vector<float> asFloats() const;

  /// Optional members with a default.
  int getInt(const std::string& key, int fallback) const { return has(key) ? (*this)[key].asInt() : fallback; }
  float getFloat(const std::string& key, float fallback) const { return has(key) ? (*this)[key].asFloat() : fallback; }
  bool getBool(const std::string& key, bool fallback) const { return has(key) ? (*this)[key].asBool() : fallback; }
  std::string getString(const std::string& key, const std::string& fallback) const {
    return has(key) ? (*this)[key].asString() : fallback;
  }

  [[noreturn]] void fail(const std::string& what) const;
  const std::string& path() const { return path_; }

 private:
  const nlohmann::json* j_;
  std::string file_;
  std::string path_;
};

}  // namespace wildpath::content
