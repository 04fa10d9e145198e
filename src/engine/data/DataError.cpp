/*
 * Composes the text that what() returns and keeps its parts beside it for separate reading.
 */
#include "engine/data/DataError.h"

namespace engine::data {

namespace {

std::string Format(const std::string& file, int line, const std::string& field, const std::string& message) {
    std::string s = file;
    if (line > 0) s += ":" + std::to_string(line);
    s += ": ";
    if (!field.empty()) s += field + ": ";
    s += message;
    return s;
}

}  // namespace

DataError::DataError(std::string file, int line, std::string field, std::string message)
    : DataError(std::move(file), line, 0, std::move(field), std::move(message)) {}

// The base is initialized first, so Format reads the strings before the members move them away.
DataError::DataError(std::string file, int line, int column, std::string field, std::string message)
    : std::runtime_error(Format(file, line, field, message)),
      file_(std::move(file)),
      line_(line),
      column_(column),
      field_(std::move(field)),
      message_(std::move(message)) {}

DataError DataError::Syntax(std::string file, int line, int column, std::string message) {
    // Format gets no column, so it is added to the message: "bad" at column 7 becomes "bad (column
    // 7)".
    message += " (column " + std::to_string(column) + ")";
    return DataError(std::move(file), line, column, "", std::move(message));
}

}  // namespace engine::data
