#ifndef HALVENOR_USER_FOLDER_H
#define HALVENOR_USER_FOLDER_H
// A user's folder in the data directory (the working directory), opened once
// for a command and reached only through its descriptor, with the folders in
// it that the actions make (models and the generators' folders): nothing is
// found again by a path that could have been swapped meanwhile. A folder is
// used only when it is the server's own (own_directory.h): the user's folder
// marked, each folder in it of the server's user and written by nobody else.
// Files are named relative to the user's folder: "name" or "folder/name".
#include <map>
#include <string>

#include "sordane/container.h"

class UserFolder {
public:
    // Nothing is opened yet.
    explicit UserFolder(const char* id);
    ~UserFolder();
    UserFolder(const UserFolder&) = delete;
    UserFolder& operator=(const UserFolder&) = delete;

    // The two steps of create_dir, each making what is missing: the user's
    // folder, then one in it. A folder that is not the server's own is said
    // on standard output and answered PMLE_SYSTEM_ERROR; an ID that is no
    // plain name PMLE_PARAM_UNKNOWN.
    bool open(TShContainer* reply);
    bool have(TShContainer* reply, const char* sub);
    // The user's folder as it is, made by nobody.
    bool openExisting();
    // The descriptor of the user's folder, where the tools start.
    int fd() const { return folder; }

    // Saves text as file, made anew: an earlier file of the server's user
    // there is removed first, anything else (a link, FIFO, directory or a
    // file of several links) refuses the save, and a save that cannot be
    // written whole leaves nothing. Refused with PMLE_NO_SRC_FILE, the path
    // said on standard error.
    bool save(TShContainer* reply, const std::string& file, const char* text);
    // The whole text of file, which the caller frees; null unless it is a
    // regular file of one link, of the server's user, that is not empty.
    char* content(const std::string& file);
    // The size of file when it is a regular file, else -1.
    long long sizeOf(const std::string& file);
    void remove(const std::string& file);

private:
    // The opened folder that holds file (opening it now when it is not yet),
    // and file's name in it; -1 when there is none.
    int folderOf(const std::string& file, std::string* name);
    bool refuseSave(TShContainer* reply, const std::string& file);

    std::string id;
    int folder = -1;
    std::map<std::string, int> subfolders;
};

#endif
