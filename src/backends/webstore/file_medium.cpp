#include "backends/webstore/file_medium.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace backends {

namespace fs = std::filesystem;

FileMedium::FileMedium(const std::string& directory)
    : directory_(directory), path_((fs::path(directory) / kFileName).string()) {}

std::optional<std::string> FileMedium::load(int) {
  std::error_code ec;
  if (!fs::exists(path_, ec)) return std::nullopt;
  std::ifstream in(path_, std::ios::binary);
  // A file that is there but will not read is set aside like a damaged one (it reads as empty),
  // so that no save ever replaces what could not be looked at.
  if (!in) return std::string();
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileMedium::save(int, const std::string& text) {
  std::error_code ec;
  fs::create_directories(directory_, ec);
  const std::string temporary = path_ + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      fs::remove(temporary, ec);
      return false;
    }
  }
  fs::rename(temporary, path_, ec);
  if (!ec) return true;
  fs::remove(temporary, ec);
  return false;
}

std::optional<std::string> FileMedium::setAside(int, std::string_view label) {
  std::error_code ec;
  for (int n = 1; n < 10000; ++n) {
    const std::string candidate = path_ + "." + std::string(label) + "-" + std::to_string(n);
    if (fs::exists(candidate, ec)) continue;
    fs::rename(path_, candidate, ec);
    if (ec) return std::nullopt;
    return candidate;
  }
  return std::nullopt;
}

}  // namespace backends
