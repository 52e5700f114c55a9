// A streaming writer of JSON text into a string, indented for reading or on one line for JSON
// Lines; numbers are written as the caller formats them, so long double values keep all the
// digits they are given. Appending reuses the string's capacity: no number or key allocates.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace seismoterra::cli {

enum class JsonLayout {
  Indented,  // two blanks a level, one member a line
  OneLine,   // no blanks: the whole document on one line
};

class JsonWriter {
 public:
  // Appends to out; every finished document ends with a line break.
  explicit JsonWriter(std::string& out, JsonLayout layout = JsonLayout::Indented)
      : m_out(out), m_layout(layout) {}

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }

  // The name of the next member of the current object.
  void Key(std::string_view name);

  // 17 significant digits; beyond the range of a double, a string holding that decimal text.
  void Number(long double value);
  void Number(double value);  // shortest exact form
  // The shortest text that reads back as the same long double; otherwise as Number.
  void ExactNumber(long double value);
  void Integer(long long value);
  void Bool(bool value);
  void String(std::string_view utf8);

  template <typename T>
  void Member(std::string_view name, const T& value) {
    Key(name);
    Write(value);
  }

 private:
  void Write(long double v) { Number(v); }
  void Write(double v) { Number(v); }
  void Write(bool v) { Bool(v); }
  void Write(int v) { Integer(v); }
  void Write(long long v) { Integer(v); }
  void Write(unsigned v) { Integer(v); }
  void Write(const std::string& v) { String(v); }
  void Write(std::string_view v) { String(v); }

  void Open(char bracket);
  void Close(char bracket);
  // Writes the separator and indentation before a value (nothing after a key) at p; returns
  // the end.
  char* Separator(char* p);
  // A line break and the indentation of the current level (nothing on one line).
  char* NewLine(char* p) const;
  void Append(const char* first, const char* last);
  void Raw(std::string_view text);
  // A long double's text, quoted when the value lies beyond the range of a double.
  void LongDouble(long double value, char* (*format)(char*, char*, long double));

  std::string& m_out;
  JsonLayout m_layout;
  std::vector<char> m_levelEmpty;  // per open bracket: nothing written inside yet
  bool m_afterKey = false;
};

}  // namespace seismoterra::cli
