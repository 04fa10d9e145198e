#pragma once
// The one error a data file can raise: it names the file, the line and, when the fault lies in a value
// rather than in the syntax, the field path from the document's root (`islands[1].width`).
//
// what() reads `<file>:<line>: <field>: <message>`. The field is left out when it is empty (syntax
// errors, or a fault in the root value itself), and the line when it is 0 (the file could not be read).
// Syntax errors also carry the column (1-based, in characters), which the message states.
#include <stdexcept>
#include <string>

namespace engine::data {

class DataError : public std::runtime_error {
  public:
    DataError(std::string file, int line, std::string field, std::string message);
    // A fault in the text itself, at `line` and `column`.
    static DataError Syntax(std::string file, int line, int column, std::string message);

    const std::string& file() const { return file_; }
    int line() const { return line_; }
    // 0 unless this is a syntax error.
    int column() const { return column_; }
    const std::string& field() const { return field_; }
    // The message alone, without file, line and field.
    const std::string& message() const { return message_; }

  private:
    DataError(std::string file, int line, int column, std::string field, std::string message);

    std::string file_;
    int line_;
    int column_;
    std::string field_;
    std::string message_;
};

}  // namespace engine::data
