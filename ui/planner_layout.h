// The planner's layout at any size: the template gives the smallest window;
// the extra width goes to the group list (the right part moves along), the
// extra height to the group list and the site figures (what is below them
// moves down).
#pragma once

class CWnd;

namespace planner {

/// Places the children of planner window `dlg` for a client area of `cx` x `cy` pixels,
/// `minCx` x `minCy` being the template's client size.
void LayOut(CWnd& dlg, int minCx, int minCy, int cx, int cy);

}  // namespace planner
