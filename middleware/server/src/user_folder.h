#ifndef HALVENOR_USER_FOLDER_H
#define HALVENOR_USER_FOLDER_H
// A user's folder in the data directory (the working directory), opened once
// for a command and reached only through its descriptor, with the folders in
// it that the actions make (models and the generators' folders): nothing is
// found again by a path that could have been swapped meanwhile. A folder is
// used only when it is the server's own (own_directory.h): the user's folder
// marked, each folder in it of the server's user and written by nobody else.
// Files are named relative to the user's folder: "name" or "folder/name".
// The folders a command needs are made when its first save is admitted
// against the data limit, counted with it, and removed again when the
// command fails and they hold nothing.
#include <map>
#include <string>
#include <vector>

#include "halvenor/vocabulary.h"
#include "sordane/container.h"

class UserFolder {
public:
    // Nothing is opened yet.
    explicit UserFolder(const char* id);
    // Removes the folders that this command made and did not keep when they
    // hold nothing, then measures what the user's folder takes.
    ~UserFolder();
    UserFolder(const UserFolder&) = delete;
    UserFolder& operator=(const UserFolder&) = delete;

    // The two steps of create_dir: the user's folder, then one in it. One
    // that exists is opened now; one that is missing is made with the first
    // save, or by make. A folder that is not the server's own is said on
    // standard output and answered PMLE_SYSTEM_ERROR; an ID that is no plain
    // name PMLE_PARAM_UNKNOWN.
    bool open(TShContainer* reply);
    bool have(TShContainer* reply, const char* sub);
    // Makes the folders still missing, counted against the data limit; past
    // it, or when one cannot be made, PMLE_SYSTEM_ERROR.
    bool make(TShContainer* reply);
    // The user's folder as it is, made by nobody.
    bool openExisting();
    // Keeps the folders that this command made when it succeeded; gives succeeded.
    bool keepFoldersIf(bool succeeded);
    // The descriptor of the user's folder, where the tools start; -1 until it exists.
    int fd() const { return folder; }

    // Saves text as file, made anew: an earlier file of the server's user
    // there is removed first, anything else (a link, FIFO, directory or a
    // file of several links) refuses the save, and a save that cannot be
    // written whole leaves nothing. The text and the folders still missing
    // are counted against the data limit first. Refused with
    // PMLE_NO_SRC_FILE, the path said on standard error.
    bool save(TShContainer* reply, const std::string& file, const char* text);
    // The whole text of file, which the caller frees; null unless it is a
    // regular file of one link, of the server's user, that is not empty.
    char* content(const std::string& file);
    // The error for a file that content did not give: the no-output error,
    // or the system error once a file could not be read for want of
    // descriptors (said on standard error).
    _TPMLError unreadError() const;
    // The size of file when it is a regular file, else -1.
    long long sizeOf(const std::string& file);
    void remove(const std::string& file);

private:
    // The opened folder that holds file (opening it now when it is not yet),
    // and file's name in it; -1 when there is none.
    int folderOf(const std::string& file, std::string* name);
    bool refuseSave(TShContainer* reply, const std::string& file);
    // What the folders still missing are counted as until they are measured.
    long long missingBytes() const;
    // Makes them, counted already.
    bool makeMissing(TShContainer* reply);
    void removeWhatWasMade();

    std::string id;
    int folder = -1;
    bool folderMissing = false;
    std::map<std::string, int> subfolders;
    std::vector<std::string> missingSubfolders;
    // What this command made, and whether it keeps it.
    bool madeFolder = false;
    std::vector<std::string> madeSubfolders;
    bool keep = false;
    // Whether anything was counted for this folder, and whether it is gone.
    bool counted = false;
    bool removed = false;
    bool outOfDescriptors = false;
};

#endif
