// A streaming writer of JSON text into a string, indented for reading or on one line for JSON
// Lines; numbers are written as the caller formats them, so long double values keep all the
// digits they are given. The text is written straight into the string's own characters, which
// grow in large steps: no number or key allocates or goes through a temporary buffer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace seismoterra {

enum class JsonLayout {
  Indented,  // two blanks a level, one member a line
  OneLine,   // no blanks: the whole document on one line
};

class JsonWriter {
 public:
  // Appends to out; every finished document ends with a line break.
  explicit JsonWriter(std::string& out, JsonLayout layout = JsonLayout::Indented);
  // Leaves the string holding exactly the text written (also after a throw).
  ~JsonWriter();
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }

  // The name of the next member of the current object.
  void Key(std::string_view name);

  // 17 significant digits; beyond the range of a double, a string holding that decimal text.
  void Number(const long double& value);
  void Number(double value);  // shortest exact form
  // The shortest text that reads back as the same long double; otherwise as Number.
  void ExactNumber(const long double& value);
  void Integer(long long value);
  void Bool(bool value);
  void String(std::string_view utf8);

  template <typename T>
  void Member(std::string_view name, const T& value) {
    Key(name);
    Write(value);
  }

 private:
  void Write(const long double& v) { Number(v); }
  void Write(double v) { Number(v); }
  void Write(bool v) { Bool(v); }
  void Write(int v) { Integer(v); }
  void Write(long long v) { Integer(v); }
  void Write(unsigned v) { Integer(v); }
  void Write(const std::string& v) { String(v); }
  void Write(std::string_view v) { String(v); }

  // Where the next text goes, with at least `chars` characters of room after it; Written(end)
  // then takes [that place, end) as written.
  char* Room(std::size_t chars);
  void Written(const char* end) { m_written = static_cast<std::size_t>(end - m_out.data()); }
  void Put(std::string_view text);

  void Open(char bracket);
  void Close(char bracket);
  // Writes the separator and indentation before a value (nothing after a key) at p; returns
  // the end.
  char* Separator(char* p);
  // A line break and the indentation of the current level (nothing on one line).
  char* NewLine(char* p) const;
  void Raw(std::string_view text);
  // A long double's text, quoted when the value lies beyond the range of a double.
  void LongDouble(const long double& value, char* (*format)(char*, char*, const long double&));

  std::string& m_out;     // longer than the text while writing: its tail is room
  std::size_t m_written;  // the length of the text in m_out
  JsonLayout m_layout;
  std::vector<char> m_levelEmpty;  // per open bracket: nothing written inside yet
  bool m_afterKey = false;
};

}  // namespace seismoterra
