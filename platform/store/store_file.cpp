/*
 * Encodes key/value entries as one whole store file image and decodes them back, and moves such
 * images to and from disk. A read goes from bytes to decoding, and the backup is tried only when
 * the main file fails at either step. A write puts the bytes in a temporary file and renames it
 * over the target. Failures travel as strings, an empty one meaning success.
 */
#include "platform/store/store_file.hpp"

#include <unistd.h>

#include "platform/store/detail/durable_file.hpp"
#include "platform/store/detail/store_format.hpp"
#include "platform/store/detail/store_writer.hpp"

namespace rd {

std::string encodeStoreEntries(const StoreEntries& entries) {
    std::string payload;
    for (const auto& [key, value] : entries) appendStoreEntry(payload, key, value);
    std::string file;
    encodeStoreFile(file, payload, static_cast<uint32_t>(entries.size()));
    return file;
}

std::string decodeStoreEntries(std::string_view bytes, StoreEntries& entries) { return decodeStoreFile(bytes, entries); }

std::string readStoreFile(const std::filesystem::path& path, std::string& bytes, bool& missing) {
    missing = false;
    std::string error;
    switch (readWholeFile(FileOps::system(), path, kMaxStoreFileBytes, bytes, error)) {
    case ReadResult::Read:
        return {};
    case ReadResult::Missing:
        missing = true;
        return "there is no file " + path.string();
    case ReadResult::TooLarge:
    case ReadResult::Failed:
        break;
    }
    return error;
}

std::string readStoreEntries(const std::filesystem::path& given, StoreEntries& entries, std::string& note) {
    note.clear();
    const std::filesystem::path path = followLinks(given);
    // Entries are cleared only after the bytes were read. A decoding failure is given the file's
    // name here; a read error is passed on as it stands.
    auto readOne = [&entries](const std::filesystem::path& file, bool& missing) {
        std::string bytes;
        std::string wrong = readStoreFile(file, bytes, missing);
        if (!wrong.empty()) return wrong;
        entries.clear();
        wrong = decodeStoreEntries(bytes, entries);
        return wrong.empty() ? wrong : file.string() + " is damaged (" + wrong + ")";
    };
    bool mainMissing = false, backupMissing = false;
    const std::string mainWrong = readOne(path, mainMissing);
    if (mainWrong.empty()) return {};
    const std::filesystem::path backup = StoreWriter::backupPath(path);
    const std::string backupWrong = readOne(backup, backupMissing);
    if (backupWrong.empty()) {
        // A missing file beside a backup is what a crash between the writer's renames leaves: no news.
        if (!mainMissing) note = mainWrong + "; its backup " + backup.string() + " was read instead";
        return {};
    }
    // A failed read hands back an empty list, whatever the caller passed in or decoding left
    // there.
    entries.clear();
    // With neither file there, the answer is just that the main one does not exist; a damaged or
    // unreadable main file gets the missing backup added.
    if (backupMissing) return mainWrong + (mainMissing ? "" : ", and there is no backup");
    return mainWrong + "; " + backupWrong;
}

std::string writeFileDurably(const std::filesystem::path& given, std::string_view bytes, FileOps* files) {
    FileOps& ops = files ? *files : FileOps::system();
    // Renaming over a link would replace the link itself, so the real file's path is worked out
    // first, and the folder, temporary file and rename all use it.
    const std::filesystem::path path = followLinks(given);
    const std::filesystem::path folder = path.parent_path();
    if (std::string e = ensureFolder(ops, folder); !e.empty()) return e;
    if (std::string kind = notARegularFile(path); !kind.empty())
        return path.string() + " is " + kind + ", not a regular file; it is left alone";
    std::filesystem::path temp;
    if (std::string e = writeSyncedTemp(ops, path, bytes, temp); !e.empty()) return e;
    if (std::string e = renameFile(ops, temp, path); !e.empty()) {
        ::unlink(temp.c_str());
        return e;
    }
    // The file is whole either way; a folder that cannot be synced only leaves the rename less durable.
    syncFolder(ops, folder.empty() ? std::filesystem::path(".") : folder);
    return {};
}

} // namespace rd
