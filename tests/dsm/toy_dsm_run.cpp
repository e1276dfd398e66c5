// The toy disassembler run as a program: what a generated disassembler prints.
#include <gtest/gtest.h>

#include <string>

#include "object_files.h"
#include "program.h"

using ObjectFile::CSection;

namespace {

const std::string kData = TEST_DATA_DIR;

TEST(ToyDsmRun, ListingOfAHandWrittenObjectFile) {
    harness::TempDir dir;
    const std::string listing = harness::readFile(kData + "/toy_listing.lst");
    const harness::Result toStdout =
        harness::run(TOY_DSM, {"-i", kData + "/toy_listing.obj", "-o", "stdout"}, dir.path());
    EXPECT_EQ(toStdout.status, 0);
    EXPECT_EQ(toStdout.out, listing);
    EXPECT_EQ(toStdout.err, "");

    const harness::Result toFile =
        harness::run(TOY_DSM, {"-i", kData + "/toy_listing.obj", "-o", "out.lst"}, dir.path());
    EXPECT_EQ(toFile.status, 0);
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(dir.read("out.lst"), listing);
}

TEST(ToyDsmRun, StreamsThatEndInsideAnInstruction) {
    harness::TempDir dir;
    // An operand cut off by the end of the last section: the scanner has ended
    // the section by the time the disassembler knows.
    dsm_test::SaveObject(dir.file("cut.obj"), {{CSection::stText, "t", 0, "001100000"}});
    const harness::Result r = harness::run(TOY_DSM, {"-i", "cut.obj", "-o", "stdout"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Begin section: t\n0x0\tjmp 0\nEnd section: t\n");
    dsm_test::SaveObject(dir.file("opcode.obj"), {{CSection::stText, "t", 0, "00110000"}});
    EXPECT_EQ(harness::run(TOY_DSM, {"-i", "opcode.obj", "-o", "stdout"}, dir.path()).out,
              "Begin section: t\nEnd section: t\n0x0\t.word 0x30\n");
}

TEST(ToyDsmRun, Errors) {
    harness::TempDir dir;
    const harness::Result missing = harness::run(TOY_DSM, {"-i", "missing.obj", "-o", "stdout"}, dir.path());
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "File does not open\n");
    const harness::Result output =
        harness::run(TOY_DSM, {"-i", kData + "/toy_listing.obj", "-o", "/nonexistent/out.lst"}, dir.path());
    EXPECT_EQ(output.status, 1);
    EXPECT_EQ(output.err, "General error: pimra_open_output(): Cant create output file: /nonexistent/out.lst.\n\n");
    // The object file named as the listing too stays as it was.
    dir.write("prog.obj", harness::readFile(kData + "/toy_listing.obj"));
    const harness::Result same = harness::run(TOY_DSM, {"-i", "prog.obj", "-o", "prog.obj"}, dir.path());
    EXPECT_EQ(same.status, 1);
    EXPECT_EQ(same.out, "");
    EXPECT_EQ(same.err, "General error: ortavel: The output file prog.obj is the input file.\n\n");
    EXPECT_EQ(dir.read("prog.obj"), harness::readFile(kData + "/toy_listing.obj"));
}

}  // namespace
