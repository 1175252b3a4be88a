// Batches of drawings converted side by side (-j): whatever the number of threads, the lines
// on standard output and standard error, the files left and the exit status are those of
// converting the drawings one after another (-j 1), failures and shared files included.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "program_runner.h"

namespace {

using Files = std::map<std::string, std::string>;


// A drawing that takes many times longer than the sample: 20000 vertices on the layer.
std::string long_drawing() {
  std::string drawing = "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n8\nHA_6292\n";
  for (int i = 0; i < 20000; ++i) drawing += "0\nVERTEX\n8\nHA_6292\n10\n" + std::to_string(i) + "\n20\n2\n";
  return drawing + "0\nSEQEND\n0\nENDSEC\n0\nEOF\n";
}


struct Batch {
  Files files;
  std::map<std::string, std::string> links;  // name -> target
  std::vector<std::string> arguments;
  std::string input;
};

struct BatchRun {
  RunResult result;
  Files entries;
};

BatchRun run(const Batch& batch, const std::string& jobs) {
  ProgramDir dir;
  for (const auto& [path, bytes] : batch.files) dir.write(path, bytes);
  for (const auto& [name, target] : batch.links) std::filesystem::create_symlink(target, dir.root() / name);
  std::vector<std::string> arguments{"-j", jobs};
  arguments.insert(arguments.end(), batch.arguments.begin(), batch.arguments.end());
  BatchRun done{dir.run(Invocation{arguments, batch.input}), {}};
  done.entries = dir.entries();
  return done;
}

// The Windows program's threads are run under Wine with two, as the machines that run it have
// at least two processors.
std::vector<std::string> thread_counts() {
  if (testing_windows_program()) return {"2"};
  return {"2", "3", "7"};
}

// The names of the entries that differ: a failure shows them, not the long drawing's bytes.
std::vector<std::string> differing(const Files& found, const Files& expected) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : found) {
    if (!expected.contains(name) || expected.at(name) != bytes) names.push_back(name);
  }
  for (const auto& [name, bytes] : expected) {
    if (!found.contains(name)) names.push_back(name);
  }
  return names;
}

void expect_as_one_after_another(const Batch& batch) {
  const BatchRun alone = run(batch, "1");
  for (const std::string& jobs : thread_counts()) {
    SCOPED_TRACE("-j " + jobs);
    const BatchRun side_by_side = run(batch, jobs);
    EXPECT_EQ(side_by_side.result.status, alone.result.status);
    EXPECT_EQ(side_by_side.result.errors, alone.result.errors);
    EXPECT_EQ(side_by_side.result.console, alone.result.console);
    EXPECT_EQ(differing(side_by_side.entries, alone.entries), std::vector<std::string>{});
  }
}

TEST(Batch, FailuresInTheMiddleAreToldInTurn) {
  // The long drawing first, so that the drawings after it are done before it.
  const Files files{{"long.dxf", long_drawing()}, {"a.dxf", sample()}, {"bad.dxf", kBadDrawing},
                    {"c.dxf", sample()}, {"d.dxf", sample()}};
  const std::vector<std::string> drawings{"long.dxf", "a.dxf", "missing.dxf", "bad.dxf", "c.dxf", "-", "d.dxf"};
  const Batch conversion{files, {}, drawings, sample()};
  const BatchRun alone = run(conversion, "1");
  EXPECT_EQ(alone.result.status, 1);
  EXPECT_EQ(alone.result.console, convert(sample())) << "the records of standard input";
  EXPECT_NE(alone.result.errors.find("cannot open missing.dxf"), std::string::npos) << alone.result.errors;
  expect_as_one_after_another(conversion);

  for (const char* reader : {"entities", "words"}) {
    SCOPED_TRACE(reader);
    std::vector<std::string> arguments{"--list-layers", "-r", reader};
    arguments.insert(arguments.end(), drawings.begin(), drawings.end());
    std::erase(arguments, "-");
    expect_as_one_after_another({files, {}, arguments, ""});
  }
}

TEST(Batch, DrawingsThatShareFilesWaitForEachOther) {
  // link.dxf leads to x.rak, a drawing until x.dxf's conversion puts its point list there;
  // then reading it fails at its first line. later.dxf leads to z.rak, which z.dxf's
  // conversion makes (not for the Windows program, which sees no link that leads to nothing:
  // Wine shows it a Linux link as the file it leads to). a.rak leads to b.rak, so that a.dxf's point list
  // replaces b.dxf's. The long drawings end after the others have started: a drawing that did
  // not wait would read x.rak before it changes, or see its output replaced by an earlier one's.
  const Files files{{"x.dxf", long_drawing()}, {"x.rak", sample()}, {"y.dxf", long_drawing()},
                    {"sub/y.dxf", sample()}, {"a.dxf", sample()}, {"b.dxf", long_drawing()},
                    {"b.rak", "an earlier file"}, {"z.dxf", long_drawing()}};
  const std::map<std::string, std::string> links{{"link.dxf", "x.rak"}, {"a.rak", "b.rak"}, {"later.dxf", "z.rak"}};
  const Batch batches[] = {
      {files, links, {"x.dxf", "link.dxf"}, ""},
      {files, links, {"z.dxf", "later.dxf"}, ""},
      // One output for two drawings, through other spellings and a link: the last one's
      // records stay.
      {files, links, {"y.dxf", "sub/y.dxf", "sub/../x.dxf", "sub/../y.dxf", "x.dxf", "b.dxf", "a.dxf"}, ""},
  };
  for (const Batch& batch : batches) {
    if (testing_windows_program() && batch.arguments.back() == "later.dxf") continue;
    SCOPED_TRACE(testing::PrintToString(batch.arguments));
    expect_as_one_after_another(batch);
  }
  const BatchRun shared = run(batches[0], "1");
  EXPECT_EQ(shared.result.status, 1);
  EXPECT_NE(shared.result.errors.find("link.dxf: line 1: expected a group code"), std::string::npos)
      << shared.result.errors;
  EXPECT_NE(run(batches[1], "1").result.errors.find("later.dxf: line 1: expected a group code"), std::string::npos);
  EXPECT_EQ(run(batches[2], "1").entries.at("b.rak"), convert(sample()));
}

TEST(Batch, InterruptLeavesNoTemporaryFileOfAnyThread) {
  // Standard input first, so that it is read at once; the signal comes half way through it,
  // while the other threads write their point lists too. Each output is then the earlier file
  // or the complete new one, never a temporary file.
  const std::string longer = long_drawing() + long_drawing() + long_drawing() + long_drawing();
  const Files files{{"b.dxf", longer}, {"c.dxf", longer}, {"b.rak", "an earlier file"}};
  const Batch batch{files, {}, {"-", "b.dxf", "c.dxf"}, long_drawing() + long_drawing()};
  const Files complete = run(batch, "1").entries;
  ProgramDir dir;
  for (const auto& [path, bytes] : files) dir.write(path, bytes);
  Invocation invocation{{"-j", "3", "-", "b.dxf", "c.dxf"}, batch.input};
  invocation.signal_halfway = SIGINT;
  const RunResult interrupted = dir.run(invocation);
  // Under Wine the Windows program ends with a status of its own, its launcher by the signal.
  if (!testing_windows_program()) {
    EXPECT_EQ(interrupted.signal, SIGINT);
  }
  for (const auto& [name, bytes] : dir.entries()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(complete.contains(name)) << "a file the run leaves behind";
    EXPECT_TRUE(bytes == complete.at(name) || (files.contains(name) && bytes == files.at(name)));
  }
}

}  // namespace
