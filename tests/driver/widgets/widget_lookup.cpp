/*
 * Searches the widget trees of the top-level windows depth first, parent before children, and
 * returns the first widget whose name matches. The current page is read from the notebook found
 * that way.
 */
#include "widget_lookup.h"

namespace {

GtkWidget* find_in(GtkWidget* widget, const char* name) {
  if (g_strcmp0(gtk_widget_get_name(widget), name) == 0) return widget;
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  struct Search {
    const char* name;
    GtkWidget* found;
  } search{name, nullptr};
  gtk_container_forall(
      GTK_CONTAINER(widget),
      [](GtkWidget* child, gpointer data) {
        auto* s = static_cast<Search*>(data);
        // The walk cannot be stopped early, so later children are skipped to keep the first match.
        if (!s->found) s->found = find_in(child, s->name);
      },
      &search);
  return search.found;
}

}  // namespace

GtkWidget* Find(const char* name) {
  GList* windows = gtk_window_list_toplevels();
  GtkWidget* found = nullptr;
  for (GList* w = windows; w && !found; w = w->next) found = find_in(GTK_WIDGET(w->data), name);
  g_list_free(windows);
  return found;
}

std::string CurrentPage() {
  GtkWidget* pages = Find("ALL_Pages");
  if (!pages) return "";
  GtkNotebook* notebook = GTK_NOTEBOOK(pages);
  GtkWidget* page = gtk_notebook_get_nth_page(notebook, gtk_notebook_get_current_page(notebook));
  // A notebook without pages yields null here.
  return page ? gtk_widget_get_name(page) : "";
}
