#include "engine/data/Document.h"

#include <fstream>
#include <iterator>
#include <memory>

#include "engine/data/Parser.h"

namespace engine::data {

Document Document::Parse(std::string_view text, std::string fileName) {
    Parser parser(text, std::make_shared<const std::string>(std::move(fileName)));
    return Document(parser.ParseDocument());
}

Document Document::Load(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec) throw DataError(name, 0, "", "cannot read the file: " + ec.message());
    // Checked apart, because on some platforms a folder opens as a stream without an error.
    if (std::filesystem::is_directory(status))
        throw DataError(name, 0, "", "cannot read the file: it is a folder");
    // Binary mode keeps line ends as they are in the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(name, 0, "", "cannot open the file");
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw DataError(name, 0, "", "cannot read the file");
    return Parse(text, name);
}

}  // namespace engine::data
