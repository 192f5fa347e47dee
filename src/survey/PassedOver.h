// What the survey could not see stays as the baseline saw it.
//
// A folder that could not be listed (no access, an I/O error, gone during the walk) tells
// nothing of its files: they are not deleted. KeepPassedOverLines puts the baseline's lines of
// each such folder's whole subtree into the survey, where the folder's files would have gone, in
// the baseline's order, so that the comparison finds them unchanged and Update writes them
// again. The lines of a folder the walk met twice ("Program Files") go in once, at the first.
//
// Call order: after the survey and after the baseline has been read into PreviousList (with its
// end marker); Start calls it before the comparison, Update before writing the baseline. It
// counts what it kept in Walked.keptLines. More lines than CurrentList holds stop the command
// with a Failure.
#pragma once

namespace kirafu {

void KeepPassedOverLines();

}  // namespace kirafu
