/*
 * Tells whether the import folder and a SOURCE lie in each other, by final path or by finding one
 * folder's own identity, the front of its chain, among the other's parents; the first SOURCE that
 * overlaps gives the message.
 */
#include "retimer/logic/folder_identity.h"

#include "retimer/logic/import_plan.h"

#include <algorithm>

namespace tollex::retime {

namespace {

bool OnChain(const FolderId& id, const std::vector<FolderId>& chain) {
    return std::any_of(chain.begin(), chain.end(), [&](const FolderId& c) { return SameFolderId(id, c); });
}

} // namespace

bool SameFolderId(const FolderId& a, const FolderId& b) {
    return a.volume != 0 && a.volume == b.volume && a.file == b.file;
}

std::string FolderOverlapByIdentity(const FolderFacts& folder, const std::vector<FolderFacts>& sources) {
    for (const FolderFacts& source : sources) {
        if (PathWithin(folder.finalPath, source.finalPath) ||
            (!source.chain.empty() && OnChain(source.chain.front(), folder.chain)))
            return FolderInSourceText(source.given);
        // For a folder not there yet, the front of the chain is its parent, and a SOURCE beside it
        // would match wrongly.
        if (folder.exists && (PathWithin(source.finalPath, folder.finalPath) ||
                              (!folder.chain.empty() && OnChain(folder.chain.front(), source.chain))))
            return SourceInFolderText(source.given);
    }
    return {};
}

} // namespace tollex::retime
