// The MD5 or CRC of a file chosen with an open button or dropped on the
// encoding panel.
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "digest/CMD5Crypt.h"
#include "digest/Crc.h"
#include "digest/FileDigest.h"
#include "platform/Desktop.h"
#include "platform/SystemError.h"

using namespace platform;

namespace {

constexpr char16_t kFileFilter[] = u"所有文件(*.*)|*.*|文本文件(*.txt)|*.txt||";

std::u16string FileName(const std::u16string& path) {
#if defined(_WIN32)
    const size_t slash = path.find_last_of(u"\\/");
#else
    const size_t slash = path.rfind(u'/');
#endif
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

const char16_t* Caption(FileDigestKind kind) {
    switch (kind) {
        case FileDigestKind::Md5: return u"MD5";
        case FileDigestKind::Crc32: return u"CRC-32";
        case FileDigestKind::Crc64: return u"CRC-64";
    }
    return u"";
}

}  // namespace

// The digest stores every member back into its box, and a button pressed
// from the keyboard has not loaded them: load them first, as a drop does.
void CBitwrightDlg::OnOpenMd5File() {
    const auto path = GetDesktop().OpenFileDialog(*this, kFileFilter);
    if (path && !path->empty() && UpdateData(TRUE)) ShowFileMd5(*path);
}

void CBitwrightDlg::OnOpenCrcFile() {
    const auto path = GetDesktop().OpenFileDialog(*this, kFileFilter);
    if (path && !path->empty() && UpdateData(TRUE)) ShowFileCrc(*path);
}

bool CBitwrightDlg::DigestFile(FileDigest& file, FileDigestKind kind, int id, const std::u16string& path) {
    // Opening may wait on the system (a file on a server that does not
    // answer): the desktop may run it apart, with a Cancel.
    bool opened = false;
    ProgressWork opening;
    opening.caption = Caption(kind);
    opening.subject = FileName(path);
    opening.run = [&] { opened = file.Open(path); };
    opening.cancel = [&] { file.CancelOpen(); };
    GetDesktop().RunWaiting(*this, opening);
    if (!opened) {
        const int error = file.OpenError();
        // Cancelled: the box keeps what it showed.
        if (error == RegularFile::kCancelled) return false;
        MessageBox(u"Open file failed!", {}, MB_OK,
                   error == RegularFile::kNotRegular ? u"不是普通文件" : SystemErrorText(error));
        return false;
    }
    if (!file.Prepare(kind)) {
        MessageBox(u"malloc file err!");
        ShowWarning(id, u"申请内存失败！");
        return false;
    }
    FileDigest::Status status = FileDigest::Status::Cancelled;
    ProgressWork work;
    work.caption = Caption(kind);
    work.subject = FileName(path);
    work.total = file.Size();
    work.run = [&] { status = file.Run(); };
    work.done = [&] { return file.BytesDone(); };
    work.cancel = [&] { file.Cancel(); };
    GetDesktop().RunWithProgress(*this, work);
    // The reason below the text, where the desktop can put it in the
    // window's language.
    if (status == FileDigest::Status::ReadFailed)
        MessageBox(u"Read file failed!\n" + path, {}, MB_ICONERROR,
                   SystemErrorText(file.ReadError()));
    // No digest of a file that changed while it was read: it would be the
    // digest of no version of the file.
    if (status == FileDigest::Status::Changed)
        MessageBox(u"Read file failed!\n" + path, {}, MB_ICONERROR, u"读取时文件被改动了");
    // Cancelled: the box keeps what it showed.
    return status == FileDigest::Status::Done;
}

void CBitwrightDlg::ShowFileMd5(std::u16string path) {
    FileDigest file;
    if (!DigestFile(file, FileDigestKind::Md5, IDC_MD5, path)) return;
    const int digits = IsDlgButtonChecked(IDC_MD5_16) == BST_CHECKED ? 16 : 32;
    m_md5Text.clear();
    CMD5Crypt::AppendDigest(m_md5Text, file.Md5(), digits);
    UpdateData(FALSE);
    CaretToEnd(IDC_MD5);
    ShowWarning(IDC_MD5, u"计算完成！");
}

void CBitwrightDlg::ShowFileCrc(std::u16string path) {
    // Read once: the whole file is digested, and shown, in one width.
    const bool crc64 = IsDlgButtonChecked(IDC_CRC64) == BST_CHECKED;
    FileDigest file;
    if (!DigestFile(file, crc64 ? FileDigestKind::Crc64 : FileDigestKind::Crc32, IDC_CRC, path)) return;
    m_crcText = crc64 ? Crc64Text(file.Crc64()) : Crc32Text(file.Crc32());
    UpdateData(FALSE);
    CaretToEnd(IDC_CRC);
    ShowWarning(IDC_CRC, u"计算完成！");
}

void CBitwrightDlg::OnDropFiles(const std::vector<std::u16string>& paths, int x, int y, bool inClientArea) {
    CDialogEx::OnDropFiles(paths, x, y, inClientArea);
    if (paths.empty() || !inClientArea) return;
    // The first file only, its name whole: a shortened name could be another file's.
    const std::u16string path = paths.front();
    const CWnd* child = ChildWindowFromPoint(x, y);
    if (!child) return;
    const int id = child->GetDlgCtrlID();
    if (id != IDC_MD5_GROUP && id != IDC_ENCODING_GROUP) return;
    // The digest stores every member back into its box: load them first, so
    // that what the boxes show now is what they keep.
    if (!UpdateData(TRUE)) return;
    if (id == IDC_MD5_GROUP) ShowFileMd5(path);
    else ShowFileCrc(path);
}
