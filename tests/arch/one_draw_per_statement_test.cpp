// One random draw per statement. The order in which a call's arguments (or the operands of + and
// *) are evaluated is the compiler's choice, so `place(x, rnd.range(0, 1), rnd.range(0, 360))`
// builds one lake with GCC and another with clang from the same seed. The browser build uses
// clang, the desktop build GCC; both must play the same game from one seed. The rule is kept
// simple and a little stricter than the language: two draws in one statement are one too many
// (only the branches of `?:` count apart), so the order always reads from the lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The code alone: comments, string and character literals blanked out (kept as spaces so the
// text keeps its length and line breaks).
std::string codeOnly(const std::string& src) {
  std::string out = src;
  enum { Code, Line, Block, Str, Chr } st = Code;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const char c = src[i], next = i + 1 < src.size() ? src[i + 1] : '\0';
    switch (st) {
      case Code:
        if (c == '/' && next == '/') st = Line, out[i] = ' ';
        else if (c == '/' && next == '*') st = Block, out[i] = ' ';
        else if (c == '"') st = Str;
        else if (c == '\'') st = Chr;
        break;
      case Line:
        if (c == '\n') st = Code;
        else out[i] = ' ';
        break;
      case Block:
        if (c == '*' && next == '/') out[i] = out[i + 1] = ' ', ++i, st = Code;
        else if (c != '\n') out[i] = ' ';
        break;
      case Str:
      case Chr:
        if (c == '\\') out[i] = ' ', out[i + 1] = ' ', ++i;
        else if (c == (st == Str ? '"' : '\'')) st = Code;
        else out[i] = ' ';
        break;
    }
  }
  return out;
}

bool isWord(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Where a draw from a random generator starts: `<name>.range(`, `.value(` or `.next(` on an
// object whose name says it is one (rnd, rng, random(), ...).
std::vector<std::size_t> drawsIn(std::string_view s) {
  std::vector<std::size_t> at;
  for (std::string_view member : {".range(", ".value(", ".next("}) {
    for (std::size_t p = s.find(member); p != std::string_view::npos; p = s.find(member, p + 1)) {
      std::size_t b = p;
      if (b >= 2 && s.substr(b - 2, 2) == "()") b -= 2;
      std::size_t a = b;
      while (a > 0 && isWord(s[a - 1])) --a;
      std::string name(s.substr(a, b - a));
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (name.find("rnd") != std::string::npos || name.find("rng") != std::string::npos ||
          name.find("random") != std::string::npos)
        at.push_back(p);
    }
  }
  return at;
}

// A brace that opens a block (function, if, loop, lambda body) ends a statement; one that opens
// an initializer list (`Color{`, `= {`, `f({`) does not. Told apart by what stands before it.
bool opensBlock(const std::string& code, std::size_t brace) {
  std::size_t i = brace;
  while (i > 0 && std::isspace(static_cast<unsigned char>(code[i - 1]))) --i;
  if (i == 0) return true;
  const char before = code[i - 1];
  if (isWord(before)) {
    std::size_t a = i;
    while (a > 0 && isWord(code[a - 1])) --a;
    const std::string word = code.substr(a, i - a);
    // `else {`, `do {`, `try {` are blocks; `return {` and `Type{` are not. (A class or a
    // namespace body is split by its own `;` and `}` anyway.)
    return word == "else" || word == "do" || word == "try" || word == "const" ||
           word == "noexcept" || word == "override" || word == "mutable";
  }
  return !(before == '>' || before == '=' || before == '(' || before == ',' || before == '[' ||
           before == '{' || before == '?' || before == ':');
}

// The statements of `code` that hold more than one draw whose order the language leaves open:
// the 1-based line of each. Draws split by `?` and `:` (only one branch runs, after the
// condition) count once per part.
std::vector<int> unorderedDraws(const std::string& source) {
  const std::string code = codeOnly(source);
  std::vector<int> lines;
  std::size_t start = 0;
  auto check = [&](std::size_t end) {
    std::string_view stmt(code.data() + start, end - start);
    if (drawsIn(stmt).size() < 2) return;
    // Split at the conditional operator's `?` and `:` (not `::`).
    std::size_t partStart = 0;
    for (std::size_t i = 0; i <= stmt.size(); ++i) {
      const bool cut = i == stmt.size() || stmt[i] == '?' ||
                       (stmt[i] == ':' && (i + 1 >= stmt.size() || stmt[i + 1] != ':') &&
                        (i == 0 || stmt[i - 1] != ':'));
      if (!cut) continue;
      if (drawsIn(stmt.substr(partStart, i - partStart)).size() >= 2) {
        const std::size_t first = start + partStart + drawsIn(stmt.substr(partStart, i - partStart))[0];
        lines.push_back(1 + static_cast<int>(std::count(code.begin(), code.begin() + first, '\n')));
        return;
      }
      partStart = i + 1;
    }
  };
  int parens = 0;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '(') ++parens;
    if (c == ')') --parens;
    const bool ends = (c == ';' && parens == 0) || ((c == '{' || c == '}') && opensBlock(code, i)) ||
                      (c == '}' && parens == 0);
    if (!ends) continue;
    check(i);
    start = i + 1;
  }
  check(code.size());
  return lines;
}

TEST(OneDrawPerStatement, TheCheckTellsUnorderedDrawsFromOrderedOnes) {
  struct Case {
    const char* code;
    int flagged;
  } cases[] = {
      {"place(e, d, Color{0.5f, rnd.range(0.8f, 1.0f), 0.5f, 1}, x, z, rnd.range(1, 2), rnd.range(0, 360));", 1},
      {"o.setPosition(Vec3(rnd.range(-1, 1), rnd.range(4, 7), 0));", 1},
      {"float d = rnd.next() - rnd.next();", 1},
      {"int a = engine().random().range(0, 4) + engine().random().range(0, 2);", 1},
      {"void f() {\n  foo(rnd.range(0, 1),\n      rnd.range(2, 3));\n}", 1},
      // One per statement, or one in each branch of a conditional.
      {"float yaw = rnd.range(0, 360);\nfloat scale = rnd.range(0.8f, 1.4f);\nplace(e, scale, yaw);", 0},
      {"Color c{rnd.range(0, 1)};\nif (x) { a = rnd.next(); } else { b = rnd.next(); }", 0},
      {"for (int i = 0; i < 3; ++i) {\n  float a = rnd.range(0, 6.3f);\n  float r = rnd.range(9, 40);\n}", 0},
      {"float s = jungle ? rnd.range(1.0f, 1.8f) : rnd.range(0.8f, 1.5f);", 0},
      {"auto f = [&] { return rnd.next(); };\nauto g = [&] { return rnd.next(); };", 0},
      {"// place(rnd.range(0, 1), rnd.range(0, 1));\nconst char* s = \"rnd.next() rnd.next()\";", 0},
      {"std::next(it); list.next(a, b);", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<int>(unorderedDraws(c.code).size()), c.flagged) << c.code;
}

TEST(OneDrawPerStatement, NoStatementOfTheGameOrTheEngineDrawsTwiceInAnOpenOrder) {
  const fs::path root = WF_SOURCE_DIR;
  std::vector<std::string> found;
  for (const char* dir : {"profile", "hunt", "screens", "commands", "progression", "minigames",
                          "services", "scenes", "engine", "app", "platform"}) {
    if (!fs::exists(root / dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      for (int line : unorderedDraws(text.str()))
        found.push_back(fs::relative(entry.path(), root).string() + ":" + std::to_string(line));
    }
  }
  std::string list;
  for (const auto& f : found) list += "\n  " + f;
  EXPECT_TRUE(found.empty()) << "draw once per statement (the order of a call's arguments is "
                                "the compiler's), at:" << list;
}

}  // namespace
