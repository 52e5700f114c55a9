// A streaming writer of indented JSON text whose numbers are written as the caller formats them,
// so long double values keep all the digits they are given.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace seismoterra::cli {

class JsonWriter {
 public:
  explicit JsonWriter(std::ostream& out) : m_out(out) {}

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

  void Open(char bracket);
  void Close(char bracket);
  // Separator and indentation before a value; nothing after a key.
  void BeforeValue();
  void Raw(std::string_view text);
  void NewLine();

  struct Level {
    bool empty = true;
  };
  std::ostream& m_out;
  std::vector<Level> m_levels;
  bool m_afterKey = false;
};

}  // namespace seismoterra::cli
