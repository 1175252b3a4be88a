// The documents held to the program: the commands that the README, doc/, the manual page and
// --help show are run on the sample drawings, the summary lines they show are those the program
// writes, and --help, the manual page and doc/command-line.md give one list of usage errors.
// An example that no test runs drifts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "program_runner.h"

namespace {

using Lines = std::vector<std::string>;

std::string source(const std::string& name) { return read_file(POLYDUMP_SOURCE "/" + name); }


Lines lines_of(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void replace_all(std::string& text, std::string_view from, std::string_view to) {
  std::string replaced;
  std::size_t done = 0;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, done)) {
    replaced.append(text, done, at - done).append(to);
    done = at + from.size();
  }
  text = replaced.append(text, done);
}

// A line of the manual page as it reads: its escapes of characters and fonts undone.
std::string man_text(std::string line) {
  for (const char* font : {"\\fB", "\\fI", "\\fP", "\\fR", "\\%", "\\&"}) replace_all(line, font, "");
  replace_all(line, "\\-", "-");
  replace_all(line, "\\(aq", "'");
  replace_all(line, "\\(dq", "\"");
  replace_all(line, "\\e", "\\");
  return line;
}

// The README and the reference in doc/, in a steady order.
Lines markdown_documents() {
  Lines documents{POLYDUMP_SOURCE "/README.md"};
  for (const auto& entry : std::filesystem::directory_iterator(POLYDUMP_SOURCE "/doc")) {
    if (entry.path().extension() == ".md") documents.push_back(entry.path().string());
  }
  std::sort(documents.begin() + 1, documents.end());
  return documents;
}

// The lines the documents show as examples: the manual page's .EX blocks, the indented blocks
// of the README and of doc/, and the lines of --help's examples, without a shell's prompt.
Lines example_lines(const std::string& help) {
  Lines examples;
  bool in_example = false;
  for (const std::string& line : lines_of(source("man/seawrack_polydump.1"))) {
    if (line == ".EX" || line == ".EE") in_example = line == ".EX";
    else if (in_example && !line.starts_with(".")) examples.push_back(man_text(line));
  }
  for (const std::string& document : markdown_documents()) {
    for (const std::string& line : lines_of(read_file(document))) {
      if (line.starts_with("    ")) examples.push_back(line.substr(4));
    }
  }
  for (const std::string& line : lines_of(help.substr(help.find("Examples:")))) {
    if (line.starts_with("  ")) examples.push_back(line.substr(2));
  }
  for (std::string& line : examples) {
    if (line.starts_with("$ ")) line.erase(0, 2);
  }
  return examples;
}

// The words of a shell command, its quotes undone.
Lines shell_words(std::string_view command) {
  Lines words;
  std::string word;
  bool in_word = false;
  char quote = 0;
  for (const char c : command) {
    if (quote != 0) {
      if (c == quote) quote = 0;
      else word += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      in_word = true;
    } else if (c == ' ') {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) words.push_back(word);
  return words;
}

// A directory with the sample drawings wherever the examples look for them.
struct ExampleDir {
  ProgramDir dir;
  std::vector<std::string> files;
  ExampleDir() {
    const std::string harbour = read_file(POLYDUMP_EXAMPLES "/harbour.dxf");
    for (const std::string folder : {"", "coast/", "images/coast/", "examples/"}) {
      files.insert(files.end(), {folder + "map1.dxf", folder + "harbour.dxf"});
      dir.write(folder + "map1.dxf", sample());
      dir.write(folder + "harbour.dxf", harbour);
    }
    files.push_back("coast/map2.dxf");
    dir.write("coast/map2.dxf", sample());
    for (const std::string list : {"map1pts.rak", "images/coast/map1pts.rak"}) dir.write(list, convert(sample()));
    std::sort(files.begin(), files.end());
  }

  // The arguments of a command, its patterns "folder/*.dxf" expanded as a shell would.
  Lines arguments(std::string_view command) const {
    Lines arguments;
    for (const std::string& word : shell_words(command)) {
      const std::size_t star = word.find('*');
      if (star == std::string::npos) {
        arguments.push_back(word);
        continue;
      }
      const std::string before = word.substr(0, star), after = word.substr(star + 1);
      for (const std::string& file : files) {
        if (file.starts_with(before) && file.ends_with(after) && file.find('/', before.size()) == std::string::npos) {
          arguments.push_back(file);
        }
      }
    }
    return arguments;
  }
};

std::string help_text() { return ProgramDir().run(Invocation{{"--help"}}).console; }

TEST(Documents, CommandsRunOnTheSampleDrawings) {
  const std::string program = "seawrack_polydump ";
  int commands = 0;
  for (std::string line : example_lines(help_text())) {
    // A pipe's reader and a comment are the shell's; the synopsis names no drawing.
    line = line.substr(0, std::min(line.find(" | "), line.find("  #")));
    const std::size_t pipe = line.find("| seawrack_polydump");
    if (!line.starts_with(program) && pipe == std::string::npos) continue;
    if (line.find('[') != std::string::npos) continue;
    SCOPED_TRACE(line);
    ExampleDir example;
    Invocation invocation;
    if (pipe != std::string::npos) {
      // The dialogue's answers, as printf gives them.
      invocation.input = shell_words(line.substr(0, pipe)).at(1);
      replace_all(invocation.input, "\\n", "\n");
    } else {
      invocation.arguments = example.arguments(line.substr(program.size()));
    }
    const RunResult run = example.dir.run(invocation);
    EXPECT_EQ(run.status, 0) << run.errors;
    if (!invocation.arguments.empty()) {
      EXPECT_EQ(run.errors.find("seawrack_polydump:"), std::string::npos) << run.errors;
    }
    ++commands;
  }
  EXPECT_GE(commands, 20);
}

TEST(Documents, SummaryLinesAreTheProgramsOwn) {
  int summaries = 0;
  for (const std::string& line : example_lines(help_text())) {
    const std::size_t arrow = line.find(" -> "), colon = line.find(": "), on = line.find(" on layer");
    if (arrow == std::string::npos || colon == std::string::npos || on == std::string::npos) continue;
    // The lines of drawings that are not samples show other drawings' cases.
    const std::string drawing = line.substr(0, arrow);
    if (!drawing.ends_with("map1.dxf") && !drawing.ends_with("harbour.dxf")) continue;
    SCOPED_TRACE(line);
    ExampleDir example;
    Lines arguments;
    // The codes between quotation marks after "on layer" or "on layers", and before ";".
    const std::string codes = line.substr(on, line.find(';', on) - on);
    for (std::size_t open = codes.find('"'); open != std::string::npos;) {
      const std::size_t close = codes.find('"', open + 1);
      arguments.insert(arguments.end(), {"-l", codes.substr(open + 1, close - open - 1)});
      open = codes.find('"', close + 1);
    }
    const std::string output = line.substr(arrow + 4, colon - arrow - 4);
    if (output != drawing.substr(0, drawing.size() - 4) + ".rak") arguments.insert(arguments.end(), {"-o", output});
    arguments.push_back(drawing);
    EXPECT_EQ(example.dir.run(Invocation{arguments}).errors, line + "\n");
    ++summaries;
  }
  EXPECT_GE(summaries, 4);
}

TEST(Documents, ManualPageShowsTheDialoguesRecords) {
  // The records that the manual page's dialogue example shows its point list beginning with.
  std::string shown;
  bool in_example = false;
  for (const std::string& line : lines_of(source("man/seawrack_polydump.1"))) {
    if (line == ".EX" || line == ".EE") in_example = line == ".EX";
    else if (in_example && line.size() > 2 && line[1] == '\t') shown += line + "\r\n";
  }
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(convert(sample()).substr(0, shown.size()), shown);
}

TEST(Documents, HelpManualPageAndReferenceListTheSameUsageErrors) {
  // Each document's list, from "a usage error:" to the ";" that ends it, as it reads.
  const auto usage_errors = [](std::string text) {
    replace_all(text, "\n", " ");
    const std::size_t start = text.find("a usage error: ");
    return start == std::string::npos ? std::string() : text.substr(start, text.find(';', start) - start);
  };
  std::string manual;
  for (const std::string& line : lines_of(source("man/seawrack_polydump.1"))) {
    if (!line.starts_with(".")) manual += man_text(line) + "\n";
  }
  std::string reference = source("doc/command-line.md");
  std::erase(reference, '`');
  const std::string help = usage_errors(help_text());
  EXPECT_NE(help, "");
  EXPECT_EQ(usage_errors(manual), help);
  EXPECT_EQ(usage_errors(reference), help);
}

TEST(Documents, ReadmesTestCommandIsWhatContinuousIntegrationRuns) {
  const Lines readme = lines_of(source("README.md"));
  const auto shown = [&](const std::string& command) {
    return std::find(readme.begin(), readme.end(), "    " + command) != readme.end();
  };
  EXPECT_TRUE(shown("cmake -S . -B build && cmake --build build --target convert_sample"));
  const std::string test_command =
      "cmake -S . -B build -DPOLYDUMP_WERROR=ON && cmake --build build -j && ctest --test-dir build --output-on-failure";
  ASSERT_TRUE(shown(test_command));
  // CI runs each step on a line of its own, with the number of processors added.
  const Lines ci = lines_of(source(".ci/run"));
  std::string steps = test_command + " && ";
  for (std::size_t end = steps.find(" && "); end != std::string::npos; end = steps.find(" && ")) {
    const std::string step = steps.substr(0, end);
    SCOPED_TRACE(step);
    EXPECT_TRUE(std::any_of(ci.begin(), ci.end(), [&](const std::string& line) { return line.starts_with(step); }));
    steps.erase(0, end + 4);
  }
}

}  // namespace
