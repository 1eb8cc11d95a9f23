/*
 * Finds the game's data folder, reads JSON files from it and gives checked access to their values.
 * readDataFile joins the folder from assetDir with a relative name and passes the text to
 * parseData, which checks size and NUL bytes before parsing with KeyOnce watching for repeated
 * keys. Callers then walk the result with DataNode, whose steps extend a path that fail puts into
 * the message. Failures in reading, parsing or checking end as a DataError. The folder is worked
 * out anew on each call, with no cached state.
 */
#include "content/data_file.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

namespace wildpath::content {

#ifndef WILDPATH_ASSET_DIR
// Used when the build defines no folder. Being relative, it is resolved against the working
// directory.
#define WILDPATH_ASSET_DIR "assets"
#endif

std::vector<std::string> assetDirCandidates(const std::string& executable) {
  std::vector<std::string> out;
#ifdef WILDPATH_ASSETS_FROM_BIN
  if (!executable.empty()) {
    // For example /opt/game/bin/wildpath with ../share/wildpath/assets gives
    // /opt/game/share/wildpath/assets. The tidying is on the text alone and does not touch the
    // disk.
    auto dir = std::filesystem::path(executable).parent_path() / WILDPATH_ASSETS_FROM_BIN;
    out.push_back(dir.lexically_normal().string());
  }
#else
  (void)executable;
#endif
#ifdef WILDPATH_INSTALLED_ASSET_DIR
  out.push_back(WILDPATH_INSTALLED_ASSET_DIR);
#endif
  // Added under no condition, so the list is never empty; findAssetDir relies on that when it
  // takes the last element.
  out.push_back(WILDPATH_ASSET_DIR);
  return out;
}

std::string findAssetDir(const char* env, const std::string& executable) {
  // Taken without looking for levels.json, so a mistyped override shows up as a read error instead
  // of quietly falling back to another folder.
  if (env && *env) return env;
  auto candidates = assetDirCandidates(executable);
  for (const auto& dir : candidates) {
    // With an error code, exists reports failure as false instead of throwing, so a folder that
    // cannot be examined is passed over.
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::path(dir) / "levels.json", ec)) return dir;
  }
  // None holds the data: the last one is named in the error of the first read.
  return candidates.back();
}

std::string assetDir() {
  std::error_code ec;
  // This link exists on Linux. Where it cannot be read, ec is set and an empty path goes on, which
  // leaves out the candidate beside the executable.
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return findAssetDir(std::getenv("WILDPATH_ASSETS"), ec ? std::string() : self.string());
}

std::string modelPackPath() {
  if (const char* env = std::getenv("WILDPATH_MODEL_PACK"); env && *env) return env;
  std::filesystem::path beside = std::filesystem::path(assetDir()) / "models.pack";
  std::error_code ec;
#ifdef WILDPATH_BUILT_MODEL_PACK
  if (!std::filesystem::exists(beside, ec)) return WILDPATH_BUILT_MODEL_PACK;
#endif
  return beside.string();
}

std::string fontDir() { return (std::filesystem::path(assetDir()) / ".." / "fonts").lexically_normal().string(); }

namespace {

// "name:line:column" of a byte offset, as a person finds it in an editor.
std::string placeOf(const std::string& text, size_t offset, const std::string& name) {
  // Lines and columns start at 1 and columns count bytes. In "{\n  x" offset 4 is the x: the
  // newline resets the column, two spaces follow, and the result is 2:3.
  size_t line = 1, col = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n')
      line++, col = 1;
    else
      col++;
  }
  return name + ":" + std::to_string(line) + ":" + std::to_string(col);
}

// Refuses a key given twice in one object, naming it by its JSON path: the parser would keep the
// last one silently. Where the parse stands: an object's current key, an array's current index.
class KeyOnce {
 public:
  // Keeps a reference, so the name must outlive the parse; parseData's own parameter does.
  explicit KeyOnce(const std::string& name) : name_(name) {}

  bool operator()(int, nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
    using E = nlohmann::json::parse_event_t;
    switch (event) {
      case E::object_start:
      case E::array_start:
        open_.push_back({event == E::object_start, {}, {}, 0});
        break;
      case E::key: {
        Open& o = open_.back();
        // Stored before the check, so that path() in the message already ends with the repeated
        // key.
        o.key = parsed.get<std::string>();
        if (!o.keys.insert(o.key).second)
          throw DataError(name_ + ": " + path() + ": the key \"" + o.key + "\" is given twice");
        break;
      }
      case E::object_end:
      case E::array_end:
        // The closed container is itself an element of its parent, so it falls through to advance
        // the parent's index. In [5, {"k": 1, "k": 2}] the 5 moves the index to 1 and the error
        // names /1/k. After the outermost one closes the stack is empty, hence the test below.
        open_.pop_back();
        [[fallthrough]];
      case E::value:
        if (!open_.empty() && !open_.back().object) ++open_.back().index;
        break;
    }
    return true;
  }

 private:
  struct Open {
    bool object;
    std::set<std::string> keys;
    std::string key;
    size_t index;
  };
  std::string path() const {
    std::string out;
    for (const Open& o : open_) out += "/" + (o.object ? o.key : std::to_string(o.index));
    return out;
  }
  const std::string& name_;
  std::vector<Open> open_;
};

}  // namespace

nlohmann::json parseData(const std::string& text, const std::string& name) {
  if (text.size() > kMaxDataFileBytes)
    throw DataError(name + ": the file is " + std::to_string(text.size()) + " bytes, more than the " +
                    std::to_string(kMaxDataFileBytes >> 20) + " MiB a data file may hold");
  // The parser would take a NUL byte for the end of the text.
  if (size_t nul = text.find('\0'); nul != std::string::npos)
    throw DataError(placeOf(text, nul, name) + ": a NUL byte, which JSON text never holds");
  // A DataError thrown by KeyOnce passes through both handlers, which catch the parser's
  // exceptions only. parse_error derives from exception, so its handler must come first.
  try {
    // As a view, as the game's other JSON texts are, so the browser build holds one parser.
    return nlohmann::json::parse(std::string_view(text), KeyOnce(name));
  } catch (const nlohmann::json::parse_error& e) {
    // Turn the byte offset into a line and column a person can find.
    std::string why = e.what();
    if (auto p = why.find("syntax error"); p != std::string::npos) why = why.substr(p);
    // The parser counts bytes from 1 and placeOf from 0. The test for zero keeps the unsigned
    // subtraction from wrapping.
    throw DataError(placeOf(text, e.byte > 0 ? e.byte - 1 : 0, name) + ": " + why);
  } catch (const nlohmann::json::exception& e) {
    // A number too large for a double ("1e400") is out of range, not a syntax error.
    std::string why = e.what();
    if (auto p = why.find("] "); p != std::string::npos) why = why.substr(p + 2);
    throw DataError(name + ": " + why);
  }
}

nlohmann::json readDataFile(const std::string& relativePath) {
  std::string full = assetDir() + "/" + relativePath;
  // Binary mode keeps the bytes as they are on disk, so reported offsets match the file.
  std::ifstream in(full, std::ios::binary);
  if (!in) throw DataError(relativePath + ": cannot be read (looked in " + assetDir() + ")");
  std::stringstream ss;
  ss << in.rdbuf();
  return parseData(ss.str(), relativePath);
}

void DataNode::fail(const std::string& what) const {
  throw DataError(file_ + ": " + (path_.empty() ? "/" : path_) + ": " + what);
}

DataNode DataNode::operator[](const std::string& key) const {
  if (!j_->is_object()) fail("expected an object");
  auto it = j_->find(key);
  if (it == j_->end()) fail("missing \"" + key + "\"");
  // The new node points into the same parsed document, which must therefore outlive the nodes
  // taken from it.
  return DataNode(*it, file_, path_ + "/" + key);
}

DataNode DataNode::operator[](size_t index) const {
  if (!j_->is_array()) fail("expected an array");
  // Needed because the library's own array access on a const value does not check the index.
  if (index >= j_->size()) fail("has no element " + std::to_string(index));
  return DataNode((*j_)[index], file_, path_ + "/" + std::to_string(index));
}

// False for a non-object too, so the get functions then return their fallback. A key holding null
// counts as present and fails the type check instead.
bool DataNode::has(const std::string& key) const { return j_->is_object() && j_->contains(key); }

size_t DataNode::size() const {
  if (!j_->is_array()) fail("expected an array");
  return j_->size();
}

int DataNode::asInt() const {
  // Goes by how the number is written: 3 passes, 3.0 is refused.
  if (!j_->is_number_integer()) fail("expected a whole number");
  // Past the signed range the parser keeps an unsigned number, which would read back negative.
  if (j_->is_number_unsigned() && j_->get<unsigned long long>() > 2147483647ULL) fail("number out of range");
  auto v = j_->get<long long>();
  // The range is symmetric, so -2147483648 is refused as well.
  if (v < -2147483647LL || v > 2147483647LL) fail("number out of range");
  return static_cast<int>(v);
}

int DataNode::asInt(int lo, int hi) const {
  int v = asInt();
  if (v < lo || v > hi) fail("expected a number from " + std::to_string(lo) + " to " + std::to_string(hi));
  return v;
}

float DataNode::asFloat() const {
  if (!j_->is_number()) fail("expected a number");
  double v = j_->get<double>();
  if (!(v > -1e9 && v < 1e9)) fail("number out of range");
  return static_cast<float>(v);
}

float DataNode::asFloat(float lo, float hi) const {
  float v = asFloat();
  // Compared as floats, after narrowing. A file's 0.1 thus equals a limit of 0.1f, where the
  // double 0.1 would fall just below it.
  if (v < lo || v > hi) {
    std::ostringstream os;
    os << "expected a number from " << lo << " to " << hi;
    fail(os.str());
  }
  return v;
}

bool DataNode::asBool() const {
  if (!j_->is_boolean()) fail("expected true or false");
  return j_->get<bool>();
}

std::string DataNode::asString() const {
  if (!j_->is_string()) fail("expected a string");
  return j_->get<std::string>();
}

std::vector<float> DataNode::asFloats() const {
  std::vector<float> out;
  for (size_t i = 0; i < size(); ++i) out.push_back((*this)[i].asFloat());
  return out;
}

engine::Vec2 DataNode::asVec2() const {
  if (!j_->is_array() || j_->size() != 2) fail("expected [x, z]");
  // Braces evaluate left to right, so with two bad elements the error names /0.
  return {(*this)[0].asFloat(), (*this)[1].asFloat()};
}

engine::Vec3 DataNode::asVec3() const {
  if (!j_->is_array() || j_->size() != 3) fail("expected [x, y, z]");
  return {(*this)[0].asFloat(), (*this)[1].asFloat(), (*this)[2].asFloat()};
}

}  // namespace wildpath::content
