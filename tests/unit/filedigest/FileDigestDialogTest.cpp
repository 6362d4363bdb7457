// The main dialog's file digests where the scenario files cannot reach: long
// dropped paths, FIFOs, files that change while read, and digests
// cancelled while they run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>
#include <memory>
#include <thread>

#include "TempFolder.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "platform/RecordingDesktop.h"

using platform::RecordingDesktop;

namespace {

class FileDigestDialogTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_dir.Path().empty());
        platform::SetDesktop(&m_desktop);
        g_firstPaint = 1;
        m_dialog = std::make_shared<CBitwrightDlg>();
        m_dialog->Create();
        m_dialog->Paint();
        m_dialog->PersonClick(IDC_ENCODING_PANEL);
    }
    void TearDown() override { platform::SetDesktop(nullptr); }

    // Drops the files at the middle of a control, as the shell does.
    void DropOn(int id, const std::vector<std::u16string>& paths) {
        m_desktop.ForgetShown();
        const platform::Rect window = m_dialog->GetWindowRect();
        const platform::Rect r = m_dialog->GetDlgItem(id)->GetWindowRect();
        m_dialog->PersonDropFiles(paths, (r.left + r.right) / 2 - window.left, (r.top + r.bottom) / 2 - window.top,
                                  true);
    }

    std::u16string Box(int id) const { return m_dialog->GetDlgItemText(id); }

    TempFolder m_dir;
    RecordingDesktop m_desktop;
    std::shared_ptr<CBitwrightDlg> m_dialog;
};

// A name beyond 255 characters is not cut: its first 255 characters here
// name another file, which must not be the one digested.
TEST_F(FileDigestDialogTest, LongDroppedPathIsUsedWhole) {
    const auto folder = m_dir / std::string(200, 'd');
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const std::string folderText = folder.string() + "/";
    ASSERT_LT(folderText.size(), 250u);
    const std::string name(300 - folderText.size(), 'n');
    const std::filesystem::path longPath = folderText + name;
    const std::filesystem::path cutPath = folderText + name.substr(0, 255 - folderText.size());
    ASSERT_EQ(U16(longPath).size(), 300u);
    ASSERT_EQ(U16(cutPath).size(), 255u);
    TempFolder::Write(longPath, {'1', '2', '3', '4', '5', '6', '7', '8', '9'});
    TempFolder::Write(cutPath, {'a', 'b', 'c'});

    DropOn(IDC_CRC, {U16(longPath)});
    EXPECT_EQ(Box(IDC_CRC), u"CBF43926");
    DropOn(IDC_MD5, {U16(longPath)});
    EXPECT_EQ(Box(IDC_MD5), u"25F9E794323B453885F5181F1B624D0B");
    EXPECT_TRUE(m_desktop.messageBoxes.empty());
}

// A FIFO with a writer that never writes: the open fails at once instead of
// the window waiting for bytes that never come.
TEST_F(FileDigestDialogTest, FifoGivesOpenFailedAndReturns) {
    const auto fifo = m_dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    m_desktop.fileDialogAnswers.push_back(U16(fifo));

    // On a thread of its own, so that a hang fails the test instead of stopping it.
    auto finished = std::make_shared<std::promise<void>>();
    std::future<void> done = finished->get_future();
    std::thread([dialog = m_dialog, finished] {
        dialog->PersonClick(IDC_OPEN_CRC_FILE);
        finished->set_value();
    }).detach();
    ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the digest of a FIFO hangs";
    ::close(writer);
    ASSERT_EQ(m_desktop.messageBoxes.size(), 1u);
    EXPECT_EQ(m_desktop.messageBoxes[0].text, u"Open file failed!");
    EXPECT_EQ(m_desktop.messageBoxes[0].detail, u"不是普通文件");
    EXPECT_TRUE(m_desktop.balloons.empty());
    EXPECT_EQ(Box(IDC_CRC), u"");
}

// The box keeps its one text and says why below it: the system's reason, or
// that the path names no regular file.
TEST_F(FileDigestDialogTest, OpenFailedSaysWhy) {
    const auto unreadable = m_dir / "unreadable";
    TempFolder::Write(unreadable, {'1'});
    ASSERT_EQ(::chmod(unreadable.c_str(), 0), 0);
    const bool root = ::access(unreadable.c_str(), R_OK) == 0;  // root reads it all the same
    struct Case {
        std::filesystem::path path;
        std::u16string detail;
    };
    const Case cases[] = {
        {m_dir / "missing", u"No such file or directory"},
        {m_dir.Path(), u"不是普通文件"},
        {"/dev/zero", u"不是普通文件"},
        {unreadable, root ? u"" : u"Permission denied"},
    };
    for (const Case& c : cases) {
        if (c.detail.empty()) continue;
        DropOn(IDC_CRC, {U16(c.path)});
        ASSERT_EQ(m_desktop.messageBoxes.size(), 1u) << c.path;
        EXPECT_EQ(m_desktop.messageBoxes[0].text, u"Open file failed!");
        EXPECT_EQ(m_desktop.messageBoxes[0].detail, c.detail) << c.path;
    }
}

// A file that changes between its open and its read gives the read failure
// with the reason, and no digest: the box keeps what it showed.
TEST_F(FileDigestDialogTest, FileChangedWhileReadGivesReadFailed) {
    const auto file = m_dir / "changing";
    for (const size_t now : {size_t(100), size_t(5000)}) {
        for (const int box : {IDC_MD5, IDC_CRC}) {
            SCOPED_TRACE(testing::Message() << now << " bytes, box " << box);
            TempFolder::Write(file, Pattern(1000));
            m_desktop.beforeRun = [&] { TempFolder::Write(file, Pattern(now)); };
            DropOn(box, {U16(file)});
            m_desktop.beforeRun = nullptr;
            ASSERT_EQ(m_desktop.messageBoxes.size(), 1u);
            EXPECT_EQ(m_desktop.messageBoxes[0].text, u"Read file failed!\n" + U16(file));
            EXPECT_EQ(m_desktop.messageBoxes[0].detail, u"读取时文件被改动了");
            EXPECT_TRUE(m_desktop.balloons.empty());
            EXPECT_EQ(Box(box), u"");
        }
    }
}

// Cancelled, a digest leaves the box as it was and says nothing; the
// progress names the file and its size.
TEST_F(FileDigestDialogTest, CancelledDigestKeepsTheBox) {
    TempFolder::Write(m_dir / "nine", {'1', '2', '3', '4', '5', '6', '7', '8', '9'});
    DropOn(IDC_MD5, {U16(m_dir / "nine")});
    DropOn(IDC_CRC, {U16(m_dir / "nine")});
    ASSERT_EQ(Box(IDC_MD5), u"25F9E794323B453885F5181F1B624D0B");
    ASSERT_EQ(Box(IDC_CRC), u"CBF43926");

    // Sparse, so that it is large without taking room: MD5 needs seconds for it.
    const auto large = m_dir / "large.bin";
    constexpr uint64_t kSize = uint64_t(1) << 30;
    TempFolder::Write(large, {});
    std::filesystem::resize_file(large, kSize);

    struct Case {
        int box;
        uint64_t cancelAfter;  // bytes; 0: before the work starts
        const char16_t* caption;
        const char16_t* before;
    };
    for (const Case c : {Case{IDC_MD5, 1, u"MD5", u"25F9E794323B453885F5181F1B624D0B"},
                         Case{IDC_CRC, 0, u"CRC-32", u"CBF43926"}}) {
        SCOPED_TRACE(c.box);
        m_desktop.cancelAfterBytes = c.cancelAfter;
        DropOn(c.box, {U16(large)});
        EXPECT_EQ(Box(c.box), c.before);
        EXPECT_TRUE(m_desktop.balloons.empty());
        EXPECT_TRUE(m_desktop.messageBoxes.empty());
        ASSERT_EQ(m_desktop.progressWorks.size(), 1u);
        EXPECT_EQ(m_desktop.progressWorks[0].caption, c.caption);
        EXPECT_EQ(m_desktop.progressWorks[0].subject, u"large.bin");
        EXPECT_EQ(m_desktop.progressWorks[0].total, kSize);
    }
}

// Opening the file is a step the desktop may run with a Cancel; cancelled,
// it shows nothing and the box keeps its digest.
TEST_F(FileDigestDialogTest, CancelledOpenShowsNothing) {
    struct CancellingDesktop : RecordingDesktop {
        int waits = 0;
        void RunWaiting(platform::CDialogEx&, const platform::ProgressWork& work) override {
            ++waits;
            EXPECT_EQ(work.caption, u"MD5");
            EXPECT_EQ(work.subject, u"nine.txt");
            work.cancel();
            work.run();
        }
    } desktop;
    platform::SetDesktop(&desktop);
    TempFolder::Write(m_dir / "nine.txt", {'1', '2', '3', '4', '5', '6', '7', '8', '9'});
    const std::u16string before = Box(IDC_MD5);
    DropOn(IDC_MD5, {U16(m_dir / "nine.txt")});
    EXPECT_EQ(desktop.waits, 1);
    EXPECT_EQ(Box(IDC_MD5), before);
    EXPECT_TRUE(desktop.messageBoxes.empty());
    EXPECT_TRUE(desktop.progressWorks.empty());
    EXPECT_TRUE(desktop.balloons.empty());
}

}  // namespace
