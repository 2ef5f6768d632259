VERSION 5.00
Begin VB.Form frmInvoice
   Caption         =   "Invoice"
   ClientHeight    =   3195
   ClientWidth     =   4680
   Begin VB.CommandButton cmdTotal
      Caption         =   "Total"
      Height          =   375
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   1215
   End
End
Attribute VB_Name = "frmInvoice"
Option Explicit

Private Sub cmdTotal_Click()
Dim i As Integer
For i = 1 To 3
Debug.Print LineTotal(i, 9.5)
Next i
End Sub
